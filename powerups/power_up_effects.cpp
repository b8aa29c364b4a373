// PowerUpController, continued: the skip button (orange) and the slow-down (purple).
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "session/game_manager.h"
#include "kit/color_manager.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "kit/post_process_controller.h"
#include "powerups/power_up_controller.h"
#include "ui/sound_manager.h"
#include "word/word_controller.h"

namespace letterloft {

namespace {
// 20 pi: with elapsed / 20 as the phase, the glow pulses every 2 s, ten times in all.
constexpr float kGlowPhase = 62.831856f;
}  // namespace

// The button joins the row after the tiles at size 0; the tiles' resize to one slot more
// (0.4 s of game time) grows it through handleResizeLetters.
void PowerUpController::skipPower() {
  WordController* words = WordController::Instance;
  engine::GameObject* button = skipButton.get();
  if (!words || !button || !skipRect || !wordHolder) return;
  // A new offer while the last one shrinks away: that shrink must not park this one.
  if (_skipShrink) _skipShrink->stop();
  _skipShrink.reset();
  skipEndSize = words->calculateSize(GameManager::Game->wordLength + 1).x;
  button->setActive(true);
  skipRect->setSizeDelta({0, 0});
  button->transform().setParent(wordHolder, false);
  button->transform().setAsLastSibling();
  button->transform().setLocalScale({1, 1, 1});
  _skipState = SkipState::Growing;
  words->resizeWord(1);
}

void PowerUpController::handleResizeLetters(float, float animTime) {
  if (!skipRect || _skipState == SkipState::Shrinking) return;
  skipRect->setSizeDelta(engine::Vec2{1, 1} * (skipEndSize * animTime));
  if (animTime >= 1 && _skipState == SkipState::Growing) _skipState = SkipState::Offered;
}

// One press per offer: the button is deaf while it shrinks away, and outside a game (in
// the moment between a game over and its screen) a press would schedule a next word.
void PowerUpController::onSkipClicked() {
  if (_skipState == SkipState::Parked || _skipState == SkipState::Shrinking) return;
  if (!GameManager::IsPlaying || !WordController::Instance) return;
  engine::Debug::Log("on skip clicked");
  // Between two words there is no word to skip: the offer stands for the next one.
  if (!WordController::Instance->skipWord()) return;
  _skipState = SkipState::Shrinking;
  engine::GameObject* button = skipButton.get();
  if (!button || !kit::Moves::instance) return parkSkipButton();
  _skipShrink = kit::Move::create(*button);
  _skipShrink->rect.endSize = {0, 0};
  _skipShrink->animTime = SkipShrinkTime;
  engine::Ref<PowerUpController> self(this);
  _skipShrink->callback = [self] {
    if (self) self->parkSkipButton();
  };
  _skipShrink->run();
}

// Out of the bar's layout until the next orange power.
void PowerUpController::parkSkipButton() {
  _skipState = SkipState::Parked;
  _skipShrink.reset();
  engine::GameObject* button = skipButton.get();
  if (!button) return;
  button->transform().setParent(_skipHome, false);
  button->setActive(false);
}

// The label keeps to the button while it grows and shrinks (texts are not clipped).
void PowerUpController::lateUpdate() {
  if (!_skipLabel || !skipRect || skipEndSize <= 0) return;
  const float s = std::clamp(skipRect->sizeDelta().x / skipEndSize, 0.0f, 1.0f);
  _skipLabel->setLocalScale({s, s, 1});
}

void PowerUpController::slowPower() {
  if (kit::PostProcessController::Instance) kit::PostProcessController::Instance->lensDistortion();
  // Never two at once (the purple drain prevents it): the halved step must not halve again.
  if (_slowRoutine.running()) {
    _slowRoutine.stop();
    engine::Time::setFixedDeltaTime(DefaultFixedStep);
  }
  _slowRoutine = startRoutine(slowDown());
  _slowStarted = true;
}

// The physics step halves with the time scale, so bodies move as smoothly as before.
engine::Routine PowerUpController::slowDown() {
  _timeScale = SlowScale;
  engine::Time::setTimeScale(SlowScale);
  engine::Time::setFixedDeltaTime(engine::Time::fixedDeltaTime() / 2);
  // Real time that stands still while the game is paused.
  const auto clock = &kit::Moves::UnheldTime;
  const double start = clock();
  setGlowShown(true);
  for (;;) {
    const auto elapsed = static_cast<float>(clock() - start);
    if (elapsed >= SlowTime) break;
    setGlowAlpha((std::sin(elapsed / SlowTime * kGlowPhase) + 1) * 0.5f);
    co_await engine::NextFrame{};
  }
  setGlowShown(false);
  engine::Time::setFixedDeltaTime(engine::Time::fixedDeltaTime() * 2);
  _timeScale = 1;
  engine::Time::setTimeScale(1);
  if (SoundManager::Instance) SoundManager::Instance->SlowDownEnd();
  OnPower(BallonColor::Purple, "ended");
}

void PowerUpController::cancelSlow() {
  if (!_slowStarted) return;
  const bool running = _slowRoutine.running();
  setGlowShown(false);
  _slowRoutine.stop();
  engine::Time::setFixedDeltaTime(DefaultFixedStep);
  engine::Time::setTimeScale(1);
  _timeScale = 1;
  if (running) OnPower(BallonColor::Purple, "cancelled");
}

void PowerUpController::setGlowAlpha(float alpha) {
  engine::Image* glow = edgeGlow.get();
  if (!glow) return;
  engine::Color c = kit::ColorManager::Color(GlowColor);
  c.a = alpha;
  glow->color = c;
  for (auto& [image, weight] : _glowImages) {
    if (!image) continue;
    c.a = alpha * weight;
    image->color = c;
  }
}

void PowerUpController::setGlowShown(bool shown) {
  engine::Image* glow = edgeGlow.get();
  if (!glow) return;
  engine::GameObject* frame = glow->gameObject().parentObject();
  (frame ? *frame : glow->gameObject()).setActive(shown);
}

}  // namespace letterloft
