#include "app/autoplay.h"

#include <algorithm>

#include "app/pointer_driver.h"
#include "app/script_player.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "field/touch_controller.h"
#include "game/game_manager.h"
#include "language/language_controller.h"
#include "powerups/power_up_controller.h"
#include "services/simulated_ad_sdk.h"
#include "tutorial/tutorial_controller.h"
#include "word/word_controller.h"
#include "word/word_letter.h"

namespace letterloft {

namespace {

// Buttons the bot presses outside play, in order of preference: after a loss it takes the
// rewarded try-again whenever the screen offers it.
constexpr const char* kScreenButtons[] = {"PlayButton", "NextLevelButton", "TryAgainButton",
                                          "RestartButton"};
constexpr const char* kRemoveButton = "RemoveLetterButton";
constexpr const char* kAdCloseButton = "AdCloseButton";
constexpr const char* kResumeButton = "PowerUpResumeButton";
constexpr const char* kSkipButton = "SkipButton";
// A balloon still growing in is small and easy to miss: wait until it is nearly full size.
constexpr float kGrownFraction = 0.95f;

int drawIndex(int n) { return engine::Random::Range(0, n); }

// Whether the letter last put in the bar has landed in its tile (only then can the
// remove-letter button take it back).
bool lastLetterLanded() {
  const auto& tiles = WordController::Instance->letters();
  const int last = WordController::LetterIndex - 1;
  if (last < 0 || last >= static_cast<int>(tiles.size())) return false;
  return tiles[static_cast<std::size_t>(last)] &&
         tiles[static_cast<std::size_t>(last)]->hasLetter();
}

}  // namespace

Autoplay::Autoplay(Trace* trace, AutoplayConfig config) : _trace(trace), _config(config) {}

void Autoplay::beforeFrame(engine::Engine& engine, double frameClock, long long frame) {
  _clock = frameClock;
  _frame = frame;
  if (frameClock < _nextAction) return;
  if (LanguageController::words && LanguageController::words != _indexed) {
    _finder = WordFinder(*LanguageController::words);
    _indexed = LanguageController::words;
  }
  if (dealWithOverlay(engine) || pressScreenButton(engine) || playTurn(engine)) return;
  _nextAction = frameClock + _config.idlePause;
}

// What covers the game comes first: an ad (the interstitial is closed after a look, the
// rewarded video once its countdown has earned the reward), a paused power-up
// announcement, a tutorial panel that waits for a tap.
bool Autoplay::dealWithOverlay(engine::Engine& engine) {
  switch (SimulatedAdSdk::showing()) {
    case AdShowing::Interstitial:
      return pressAfterALook(engine, kAdCloseButton);
    case AdShowing::Rewarded:
      return SimulatedAdSdk::rewardCountdownDone() && pressAfterALook(engine, kAdCloseButton);
    case AdShowing::None:
      break;
  }
  if (PowerUpController::resumeWaiting()) return pressAfterALook(engine, kResumeButton);
  if (TutorialController::waitingForTap()) {
    const auto spot = PointerDriver::emptySpot(engine);
    if (!spot) return false;
    traceInput(_trace, _clock, _frame, "autoplay-tap", "", *spot);
    PointerDriver::pressAt(engine, *spot);
    ++_stats.presses;
    pause();
    return true;
  }
  return false;
}

// Presses the named button after one pause of reading, if it can be reached.
bool Autoplay::pressAfterALook(engine::Engine& engine, const char* name) {
  engine::GameObject* button = PointerDriver::findActive(name);
  if (!button || !PointerDriver::reachable(engine, *button)) return false;
  if (_shownButton != name) {
    _shownButton = name;
    pause();
    return true;
  }
  _shownButton.clear();
  press(engine, *button, "autoplay-button");
  pause();
  return true;
}

bool Autoplay::pressScreenButton(engine::Engine& engine) {
  if (GameManager::IsPlaying) return false;
  for (const char* name : kScreenButtons) {
    if (!pressAfterALook(engine, name)) continue;
    _target.clear();
    _mistakeInBar = false;
    return true;
  }
  return false;
}

bool Autoplay::playTurn(engine::Engine& engine) {
  if (!GameManager::IsPlaying || !TouchController::TouchEnabled || !WordController::Instance ||
      !GameManager::Game)
    return false;
  if (_mistakeInBar) {
    if (!lastLetterLanded() || !pressRemove(engine)) return false;
    _mistakeInBar = false;
    return true;
  }
  if (!barReady()) return false;
  // An earned skip is used on the word at hand.
  if (PowerUpController::skipOffered() && pressAfterALook(engine, kSkipButton)) {
    _target.clear();
    return true;
  }
  const int length = GameManager::Game->wordLength;
  const std::u32string prefix = WordController::GeneratedWord;
  const WordFinder::Counts field = fieldLetters(engine);
  if (static_cast<int>(_target.size()) != length || !WordFinder::completes(_target, prefix, field))
    _target = _finder.find(length, prefix, field, drawIndex);
  if (_target.empty()) {
    // Nothing on the field finishes the letters in the bar: take the last one back.
    return !prefix.empty() && lastLetterLanded() && pressRemove(engine);
  }
  const char32_t next = _target[prefix.size()];
  const bool last = static_cast<int>(prefix.size()) + 1 == length;
  // A wrong letter in the last tile would make a wrong word, which is not the mistake
  // meant here (a slip of the finger, noticed and taken back).
  if (!last && engine::Random::value() < _config.mistakeRate) {
    if (Balloon* wrong = wrongBalloon(next, engine)) {
      ++_stats.mistakes;
      _mistakeInBar = true;
      press(engine, wrong->gameObject(), "autoplay-mistake");
      pause();
      _nextAction = std::max(_nextAction, _clock + _config.removeDelay);
      return true;
    }
  }
  Balloon* right = lowestWith(next, engine);
  if (!right) {
    _target.clear();
    return false;
  }
  ++_stats.letters;
  if (last) ++_stats.words;
  press(engine, right->gameObject(), "autoplay-letter");
  pause();
  return true;
}

bool Autoplay::pressRemove(engine::Engine& engine) {
  engine::GameObject* button = PointerDriver::findActive(kRemoveButton);
  if (!button || !PointerDriver::reachable(engine, *button)) return false;
  ++_stats.removals;
  press(engine, *button, "autoplay-remove");
  pause();
  return true;
}

bool Autoplay::usable(const Balloon& b, engine::Engine& engine) const {
  if (!PointerDriver::pressable(b)) return false;
  if (b.transform().localScale().x < kGrownFraction * BalloonGenerator::BalloonScale) return false;
  return PointerDriver::reachable(engine, b.gameObject());
}

WordFinder::Counts Autoplay::fieldLetters(engine::Engine& engine) const {
  WordFinder::Counts counts;
  for (const auto& ref : BalloonGenerator::BalloonList)
    if (Balloon* b = ref.get(); b && usable(*b, engine)) counts.add(b->letter->letter);
  return counts;
}

// The lowest balloon is the one nearest the thorn: popping it buys the most time.
Balloon* Autoplay::lowestWith(char32_t letter, engine::Engine& engine) const {
  Balloon* best = nullptr;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (!b || !usable(*b, engine) || b->letter->letter != letter) continue;
    if (!best || b->transform().position().y < best->transform().position().y) best = b;
  }
  return best;
}

Balloon* Autoplay::wrongBalloon(char32_t right, engine::Engine& engine) const {
  std::vector<Balloon*> wrong;
  for (const auto& ref : BalloonGenerator::BalloonList)
    if (Balloon* b = ref.get(); b && usable(*b, engine) && b->letter->letter != right)
      wrong.push_back(b);
  if (wrong.empty()) return nullptr;
  return wrong[static_cast<std::size_t>(drawIndex(static_cast<int>(wrong.size())))];
}

// The bar takes letters once the current word's tiles are built and not yet full (between
// words the old bar is still up, full; after a wrong word it stays full for 0.5 s).
bool Autoplay::barReady() const {
  const auto& tiles = WordController::Instance->letters();
  const int length = GameManager::Game->wordLength;
  if (static_cast<int>(tiles.size()) != length) return false;
  for (const auto& t : tiles)
    if (!t) return false;
  const int n = static_cast<int>(WordController::GeneratedWord.size());
  return n < length && WordController::LetterIndex == n;
}

void Autoplay::press(engine::Engine& engine, const engine::GameObject& object, const char* action) {
  const engine::Vec2 p = PointerDriver::screenPosition(object);
  traceInput(_trace, _clock, _frame, action, object.name, p);
  PointerDriver::pressAt(engine, p);
  ++_stats.presses;
}

void Autoplay::pause() {
  _nextAction = _clock + engine::Random::Range(_config.minPause, _config.maxPause);
}

}  // namespace letterloft
