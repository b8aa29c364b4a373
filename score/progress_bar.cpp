/*
 * Moves the level's progress bar in answer to game events. A new game empties the bar and rebuilds
 * its markers; a found or skipped word waits out a delay, then starts a routine that fills the bar
 * frame by frame. Both paths end in setPosition, which keeps the fill and the balloon together and
 * then tells the listeners. The handlers are subscribed in start, and only to managers that exist
 * by then.
 */
#include "score/progress_bar.h"

#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "kit/moves.h"
#include "kit/transform_extentions.h"
#include "score/counter.h"
#include "word/word_controller.h"

namespace letterloft {

ProgressBar* ProgressBar::Instance = nullptr;

ENGINE_STATIC_RESET(ProgressBar) { ProgressBar::Instance = nullptr; }

void ProgressBar::awake() { Instance = this; }

void ProgressBar::start() {
  if (GameConfig::Mode == GameType::Endless) {
    if (progressBar) progressBar->setActive(false);
    return;
  }
  init();
}

void ProgressBar::onDestroy() {
  // Cleared only while it still points here, so destroying an old bar does not wipe out a newer
  // one that has already woken.
  if (Instance == this) Instance = nullptr;
}

void ProgressBar::init() {
  // The handlers hold a checked reference instead of a bare this, because they are not removed
  // when the bar is destroyed.
  engine::Ref<ProgressBar> self(this);
  if (GameManager::Instance)
    GameManager::Instance->onNewGame.add([self] {
      if (self) self->handleNewGame();
    });
  if (WordController::Instance) {
    WordController::Instance->onWordFound.add([self](const std::u32string& word) {
      if (self) self->handleWordFound(word);
    });
    WordController::Instance->onWordSkipped.add([self] {
      if (self) self->handleWordSkipped();
    });
  }
  if (progressBar) progressBar->setActive(true);
}

void ProgressBar::handleNewGame() {
  // Drops the listeners of the previous level's markers, which build is about to destroy, before
  // setPosition raises the event again.
  onBarMove.clear();
  _count = static_cast<int>(GameManager::Game->wordLengthArray.size()) + 1;
  // For three words _count is 4, so the distance is split into three steps.
  step = engine::distance(startPoint->position(), endPoint->position()) /
         static_cast<float>(_count - 1);
  setPosition(0);
  build();
}

void ProgressBar::build() {
  destroy();
  _numbers.clear();
  const engine::Vec3 from = startPoint->position(), to = endPoint->position();
  for (int i = 1; i <= _count - 1; ++i) {
    engine::GameObject& marker = engine::instantiate(counterTemplate, numberHolder);
    kit::TransformExtentions::ResetTransform(marker);
    // With three words the markers stand at 1/3, 2/3 and 3/3 of the way: none at the start, the
    // last exactly on the end point.
    marker.transform().setPosition(
        engine::lerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(_count - 1)));
    if (auto* counter = marker.getComponent<Counter>()) counter->setCount(i);
    _numbers.emplace_back(marker);
  }
}

void ProgressBar::destroy() {
  for (auto& number : _numbers)
    if (number) engine::destroy(*number);
}

void ProgressBar::handleWordFound(const std::u32string&) { toNextLater(); }

void ProgressBar::handleWordSkipped() { toNextLater(); }

// Each word schedules its own call, and the target is worked out only when the delay is over, from
// the count of found words at that moment.
void ProgressBar::toNextLater() {
  engine::Ref<ProgressBar> self(this);
  kit::Moves::instance->executeWithDelay(
      [self] {
        if (self) self->toNext();
      },
      kMoveDelay);
}

void ProgressBar::toNext() {
  // The old fill must stop first, or two routines would set the position in the same frames. The
  // new one begins at the fill already reached, so the bar does not jump.
  _movingNext.stop();
  const auto& game = *GameManager::Game;
  const float end =
      static_cast<float>(game.foundWords) / static_cast<float>(game.wordLengthArray.size());
  _movingNext = startRoutine(moveNext(end));
}

// The first step comes one frame after the start; t counts game time, so the fill stands
// still while the game is paused.
engine::Routine ProgressBar::moveNext(float end) {
  const float from = fill();
  float t = 0;
  for (;;) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    if (t >= kMoveTime) break;
    setPosition(engine::lerp(from, end, t / kMoveTime));
  }
  // Frames seldom land exactly on kMoveTime: at t = 0.49 a frame of 0.02 s leaves the loop at
  // 0.51, and this call sets the exact end.
  setPosition(end);
}

void ProgressBar::setPosition(float par) {
  if (bar) bar->fillAmount = par;
  if (balloon && startPoint && endPoint) {
    engine::Vec3 p = balloon->position();
    p.x = engine::lerp(startPoint->position().x, endPoint->position().x, par);
    balloon->setPosition(p);
  }
  // Raised last, so that listeners comparing themselves with the balloon see its new place.
  onBarMove();
}

void ProgressBar::setPosition(int pos) {
  // Before the first new game _count is 0, and the check then gives an empty bar instead of a
  // division by zero.
  setPosition(_count > 0 ? static_cast<float>(pos) / static_cast<float>(_count) : 0.0f);
}

}  // namespace letterloft
