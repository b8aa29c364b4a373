/*
 * Shows the verdict on a full word by tinting the bar's tiles and moving their holder. A verdict
 * arrives while the last letter is still flying, so it waits in _pending and is tried again at
 * each landing. Once shown, it starts a timer that update turns into an offset from the holder's
 * rest position.
 */
#include "word/word_feedback.h"

#include <cmath>
#include <numbers>

#include "engine/canvas/ui_elements.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/time.h"
#include "word/word_controller.h"
#include "word/word_letter.h"

namespace letterloft {

void WordFeedback::start() {
  WordController* words = WordController::Instance;
  if (!words) return;
  _found = words->onWordFound.add([this](const std::u32string&) {
    _pending = Verdict::Found;
    showWhenLanded();
  });
  _wrong = words->onWordNotFound.add([this] {
    _pending = Verdict::Wrong;
    showWhenLanded();
  });
  _landed = words->onLetterLanded.add([this](int) { showWhenLanded(); });
  // A verdict still waiting belongs to the old tiles, so a new bar drops it.
  _built = words->onWordBuilt.add([this](int) { _pending = Verdict::None; });
}

void WordFeedback::showWhenLanded() {
  const WordController* words = WordController::Instance;
  if (_pending == Verdict::None || !words) return;
  // Destroyed tiles are skipped, so they can't hold the verdict back.
  for (const auto& tile : words->letters())
    if (tile && !tile->hasLetter()) return;
  if (_pending == Verdict::Found) {
    colourTiles(foundColor);
    _lift = 0;
  } else {
    colourTiles(wrongColor);
    _shake = 0;
  }
  _pending = Verdict::None;
}

// The handlers capture a bare this, so they must not outlive the component.
void WordFeedback::onDestroy() {
  if (WordController* words = WordController::Instance) {
    words->onWordFound.remove(_found);
    words->onWordNotFound.remove(_wrong);
    words->onLetterLanded.remove(_landed);
    words->onWordBuilt.remove(_built);
  }
}

void WordFeedback::colourTiles(engine::Color c) {
  if (!WordController::Instance) return;
  for (const auto& tile : WordController::Instance->letters())
    if (tile && tile->bg) tile->bg->color = c;
}

void WordFeedback::place(engine::Vec2 offset) {
  if (!holder) return;
  // The rest position is read once, before the first offset, so offsets never add up.
  if (!_haveRest) {
    _rest = holder->anchoredPosition();
    _haveRest = true;
  }
  holder->setAnchoredPosition(_rest + offset);
}

void WordFeedback::update() {
  if (_shake < 0 && _lift < 0) return;
  const float dt = engine::Time::unscaledDeltaTime();
  engine::Vec2 offset{};
  if (_shake >= 0) {
    _shake += dt;
    // The swing fades linearly: 0.225 s into 0.45 s, left is 0.5 and 22 units become 11.
    const float left = 1 - _shake / shakeTime;
    if (left <= 0) {
      _shake = -1;
    } else {
      const float w = 2 * std::numbers::pi_v<float> * shakeFrequency;
      offset.x = shakeAmount * left * std::sin(w * _shake);
    }
  }
  if (_lift >= 0) {
    _lift += dt;
    const float p = _lift / liftTime;
    if (p >= 1) {
      _lift = -1;
    } else {
      // Up and back down by the time the next word's tiles open.
      offset.y = liftAmount * std::sin(std::numbers::pi_v<float> * p);
    }
  }
  // On the frame an effect ends its offset is zero, which puts the holder back.
  place(offset);
}

}  // namespace letterloft
