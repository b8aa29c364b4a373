#include "players/autoplay.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
#include "players/field_view.h"
#include "players/pointer_driver.h"
#include "players/vocabulary.h"
#include "powerups/power_up_controller.h"
#include "services/simulated_ad_sdk.h"
#include "tutorial/tutorial_controller.h"
#include "word/word_controller.h"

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

int drawIndex(int n) { return engine::Random::Range(0, n); }

bool draw(float chance) { return chance > 0 && engine::Random::value() < chance; }

bool startsWith(std::u32string_view word, std::u32string_view prefix) {
  return word.size() >= prefix.size() && word.substr(0, prefix.size()) == prefix;
}

}  // namespace

Autoplay::Autoplay(PlayerProfile profile, BotPressSink sink)
    : _profile(profile), _sink(std::move(sink)) {}

void Autoplay::beforeFrame(engine::Engine& engine, double frameClock, long long frame) {
  _clock = frameClock;
  _frame = frame;
  learnWords();
  checkExpectation(engine);
  if (frameClock < _nextAction) return;
  if (dealWithOverlay(engine) || pressScreenButton(engine) || playTurn(engine)) return;
  _nextAction = frameClock + kIdlePause;
}

void Autoplay::learnWords() {
  const LanguagePack* pack = LanguageController::pack.get();
  if (!pack || pack == _indexed) return;
  _known = knownWords(*pack, _profile);
  _indexed = pack;
}

Autoplay::Look Autoplay::look(engine::Engine& engine) const {
  Look l;
  l.word = WordController::GeneratedWord;
  l.letterIndex = WordController::LetterIndex;
  l.ad = static_cast<int>(SimulatedAdSdk::showing());
  l.playing = GameManager::IsPlaying;
  l.touch = TouchController::TouchEnabled;
  l.resume = PowerUpController::resumeWaiting();
  l.tutorial = TutorialController::waitingForTap();
  l.skip = PowerUpController::skipOffered();
  engine::GameObject* o = _pressed.get();
  l.pressedShows =
      o && o->activeInHierarchy() && !o->destroyPending() && PointerDriver::reachable(engine, *o);
  return l;
}

// A press that changed nothing in a second went nowhere (the press came in the gap
// between words, or the balloon was not where it seemed): forget the plan, read again.
void Autoplay::checkExpectation(engine::Engine& engine) {
  if (!_expecting) return;
  if (look(engine) != _before) {
    _expecting = false;
    return;
  }
  if (_clock < _expectBy) return;
  _expecting = false;
  ++_stats.replans;
  _target.clear();
  _shownButton.clear();
  _skipDecided = false;
  _nextAction = std::min(_nextAction, _clock);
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
    _pressed = nullptr;
    pressPoint(engine, *spot, "autoplay-tap");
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
    _skipDecided = false;
    return true;
  }
  return false;
}

bool Autoplay::playTurn(engine::Engine& engine) {
  if (!FieldView::inPlay()) return false;
  const int length = GameManager::Game->wordLength;
  const std::u32string prefix = WordController::GeneratedWord;
  if (static_cast<int>(prefix.size()) >= length) {
    // The bar is full and being judged; the next word is a new one.
    _target.clear();
    return false;
  }
  if (!FieldView::barReady()) return false;
  if (maybeSkip(engine)) return true;
  // A letter in the bar that the word in mind does not have (a slip, or a press that hit
  // another balloon) is taken back once it has landed.
  if (!_target.empty() && !startsWith(_target, prefix)) return takeBack(engine);
  if (maybePopScore(engine)) return true;
  const WordFinder::Counts field = FieldView::letters(engine);
  if (static_cast<int>(_target.size()) != length || !WordFinder::completes(_target, prefix, field))
    return planWord(engine, prefix);
  return pressLetter(engine, prefix);
}

bool Autoplay::takeBack(engine::Engine& engine) {
  if (!FieldView::lastLetterLanded()) return false;
  engine::GameObject* button = PointerDriver::findActive(kRemoveButton);
  if (!button || !PointerDriver::reachable(engine, *button)) return false;
  ++_stats.removals;
  press(engine, *button, "autoplay-remove");
  pause();
  return true;
}

// Looks for a word it knows that finishes the letters in the bar; seeing one takes a
// while, longer for more letters.
bool Autoplay::planWord(engine::Engine& engine, const std::u32string& prefix) {
  const int length = GameManager::Game->wordLength;
  _target = _known.find(length, prefix, FieldView::letters(engine), drawIndex);
  if (_target.empty()) {
    // Nothing it knows finishes the letters in the bar: take the last one back.
    return !prefix.empty() && takeBack(engine);
  }
  _endWrong = draw(_profile.wrongWordRate);
  _nextAction = _clock + seeingTime(length - static_cast<int>(prefix.size()));
  return true;
}

bool Autoplay::pressLetter(engine::Engine& engine, const std::u32string& prefix) {
  const int length = GameManager::Game->wordLength;
  const char32_t next = _target[prefix.size()];
  const bool last = static_cast<int>(prefix.size()) + 1 == length;
  if (last && _endWrong) {
    _endWrong = false;
    if (Balloon* wrong = otherBalloon(engine, next, prefix, true)) {
      ++_stats.wrongWords;
      press(engine, wrong->gameObject(), "autoplay-wrong-word");
      pause();
      return true;
    }
  }
  // A slip in the last tile would make a wrong word, which is the other mistake.
  if (!last && draw(_profile.slipRate)) {
    if (Balloon* wrong = otherBalloon(engine, next, prefix, false)) {
      ++_stats.slips;
      press(engine, wrong->gameObject(), "autoplay-slip");
      pause();
      _nextAction = std::max(_nextAction, _clock + kRemoveDelay);
      return true;
    }
  }
  Balloon* right = FieldView::lowest(next, engine);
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

// Score balloons in reach are popped instead of a letter, those this player notices.
bool Autoplay::maybePopScore(engine::Engine& engine) {
  if (_profile.scorePopRate <= 0) return false;
  Balloon* score = scoreBalloonToPop(engine);
  if (!score) return false;
  ++_stats.scorePops;
  press(engine, score->gameObject(), "autoplay-score");
  pause();
  return true;
}

// The lowest usable score balloon among those it decided to pop.
Balloon* Autoplay::scoreBalloonToPop(engine::Engine& engine) {
  std::erase_if(_scoreSeen, [](const auto& seen) { return !seen.first; });
  Balloon* best = nullptr;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (!b || !FieldView::usableScore(*b, engine)) continue;
    auto it = std::find_if(_scoreSeen.begin(), _scoreSeen.end(),
                           [b](const auto& seen) { return seen.first.get() == b; });
    if (it == _scoreSeen.end()) {
      _scoreSeen.emplace_back(b, draw(_profile.scorePopRate));
      it = std::prev(_scoreSeen.end());
    }
    if (it->second && (!best || b->transform().position().y < best->transform().position().y))
      best = b;
  }
  return best;
}

// An offered skip is used, or not, as decided when it is first seen.
bool Autoplay::maybeSkip(engine::Engine& engine) {
  if (!PowerUpController::skipOffered()) {
    _skipDecided = false;
    return false;
  }
  if (!_skipDecided) {
    _skipDecided = true;
    _useSkip = draw(_profile.skipRate);
  }
  if (!_useSkip || !pressAfterALook(engine, kSkipButton)) return false;
  if (_shownButton.empty()) {
    ++_stats.skips;
    _target.clear();
  }
  return true;
}

// A usable balloon whose letter is not `right`; with `mustBeWrongWord`, one whose letter
// after `prefix` makes no word of the list.
Balloon* Autoplay::otherBalloon(engine::Engine& engine, char32_t right,
                                const std::u32string& prefix, bool mustBeWrongWord) const {
  std::vector<Balloon*> wrong;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (!b || !FieldView::usableLetter(*b, engine) || b->letter->letter == right) continue;
    if (mustBeWrongWord && LanguageController::isWord(prefix + b->letter->letter)) continue;
    wrong.push_back(b);
  }
  if (wrong.empty()) return nullptr;
  return wrong[static_cast<std::size_t>(drawIndex(static_cast<int>(wrong.size())))];
}

void Autoplay::press(engine::Engine& engine, engine::GameObject& object, std::string_view action) {
  _pressed = &object;
  pressPoint(engine, PointerDriver::screenPosition(object), action);
}

void Autoplay::pressPoint(engine::Engine& engine, engine::Vec2 p, std::string_view action) {
  const std::string target = _pressed ? _pressed->name : std::string();
  _before = look(engine);
  _expecting = true;
  _expectBy = _clock + kExpectWithin;
  if (_sink) _sink(BotPress{_clock, _frame, action, target, p});
  PointerDriver::pressAt(engine, p);
  ++_stats.presses;
}

void Autoplay::pause() {
  _nextAction = _clock + engine::Random::Range(_profile.minPause, _profile.maxPause);
}

double Autoplay::seeingTime(int letters) const {
  const float spread = engine::Random::Range(1 - _profile.seeSpread, 1 + _profile.seeSpread);
  return (_profile.seeBase + _profile.seePerLetter * static_cast<float>(letters)) * spread;
}

}  // namespace letterloft
