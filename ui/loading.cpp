/*
 * Adds up scaled time, and the window it falls in sets how far and how fast the two fills move.
 * Loading the game needs both enough time and the ready flag, whichever comes last.
 */
#include "ui/loading.h"

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"

namespace letterloft {

bool Loading::_readyToLoadGame = false;

ENGINE_STATIC_RESET(Loading) { Loading::resetReadyFlag(); }

void Loading::SetGameReady() { _readyToLoadGame = true; }

namespace {
void fillToward(engine::Image* img, float target, float factor) {
  if (img) img->fillAmount = engine::lerp(img->fillAmount, target, factor);
}
}  // namespace

void Loading::update() {
  _timer += engine::Time::deltaTime();
  const float t = _timer;
  // The bar moves in four windows and pauses between them; the boundaries belong to no
  // window.
  float target, barFactor, highlightFactor = t * speed;
  if (t < 1.0f) {
    target = 0.2f;
    barFactor = t * speed;
  } else if (t > 1.3f && t < 2.5f) {
    target = 0.5f;
    // At t = 2 and speed 0.1 the bar's factor is 0.15 and the highlight's 0.2, so the highlight
    // moves faster.
    barFactor = (t - 0.5f) * speed;
  } else if (t > 3.0f && t < 4.5f) {
    target = 0.7f;
    barFactor = t * speed;
  } else if (t > 4.7f && t < 5.5f) {
    target = 0.99f;
    barFactor = (t - 4.0f) * speed;
  } else {
    if (t > 5.5f && _readyToLoadGame) {
      _readyToLoadGame = false;
      engine::SceneManager::LoadScene("Game");
    }
    // In a pause target and barFactor have no value, so the fills below must not run.
    return;
  }
  fillToward(bar.get(), target, barFactor);
  fillToward(highlight.get(), target, highlightFactor);
}

}  // namespace letterloft
