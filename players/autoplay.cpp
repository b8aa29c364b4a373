#include "players/autoplay.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "field/touch_controller.h"
#include "session/game_manager.h"
#include "language/language_controller.h"
#include "players/field_view.h"
#include "players/pointer_driver.h"
#include "players/vocabulary.h"
#include "players/word_usage.h"
#include "powerups/power_up_controller.h"
#include "services/ad_sdk.h"
#include "services/sdks.h"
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

// A log-normal factor of median 1.
double spread(float sigma) {
  if (sigma <= 0) return 1;
  // Box-Muller from two uniform draws.
  const double u1 = std::max(1e-9, static_cast<double>(engine::Random::value()));
  const double u2 = engine::Random::value();
  return std::exp(sigma * std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2));
}

// A balloon's width on screen, in pixels.
double screenWidth(const Balloon& b) {
  const engine::Camera* cam = engine::Camera::main();
  if (!b.collider || !cam) return 1;
  const engine::Rect r = b.collider->bounds();
  const engine::Vec2 a = cam->worldToScreenPoint({r.x, r.y + r.h / 2, 0});
  const engine::Vec2 c = cam->worldToScreenPoint({r.x + r.w, r.y + r.h / 2, 0});
  return std::max(1.0, static_cast<double>(std::hypot(c.x - a.x, c.y - a.y)));
}

int letterBalloons(engine::Engine& engine) {
  int n = 0;
  for (const auto& ref : BalloonGenerator::BalloonList)
    if (Balloon* b = ref.get(); b && FieldView::usableLetter(*b, engine)) ++n;
  return n;
}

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
  l.ad = static_cast<int>(Sdks::ads().onScreen());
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
  switch (Sdks::ads().onScreen()) {
    case AdShowing::Interstitial:
      return pressAfterALook(engine, kAdCloseButton);
    case AdShowing::Rewarded:
      return Sdks::ads().rewardCountdownOver() && pressAfterALook(engine, kAdCloseButton);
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

// Looks for a word it knows that finishes the letters in the bar. It reads the balloons
// one by one, lowest first with some wandering; a word comes to mind once all the letters
// it still needs have been read, the sooner the more frequent it is. Of the words it
// could spell it takes the first to come to mind, after the time that took.
bool Autoplay::planWord(engine::Engine& engine, const std::u32string& prefix) {
  const int length = GameManager::Game->wordLength;
  std::vector<std::pair<float, char32_t>> read;  // (reading order key, letter)
  WordFinder::Counts field;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (!b || !FieldView::usableLetter(*b, engine)) continue;
    field.add(b->letter->letter);
    // Lowest first, wandering by about two balloons either way.
    read.emplace_back(b->transform().position().y + engine::Random::Range(-1.5f, 1.5f),
                      b->letter->letter);
  }
  std::sort(read.begin(), read.end());
  const auto words = _known.findAll(length, prefix, field);
  _aiming = false;
  if (words.empty()) {
    _target.clear();
    // Nothing it knows finishes the letters in the bar: take the last one back.
    if (!prefix.empty()) return takeBack(engine);
    // A fresh look over part of the field before it tries again.
    _nextAction = _clock + std::max(kIdlePause,
                                    0.5 * _profile.scanSeconds * static_cast<double>(read.size()));
    return true;
  }
  if (_lookingSince < 0) _lookingSince = _clock;
  const double readFor = _clock - _lookingSince;
  // Where in the reading order each letter is met for the n-th time.
  std::map<char32_t, std::vector<int>> at;
  for (int i = 0; i < static_cast<int>(read.size()); ++i)
    at[read[static_cast<std::size_t>(i)].second].push_back(i);
  const LanguagePack* pack = LanguageController::pack.get();
  double best = std::numeric_limits<double>::infinity();
  const int toPress = length - static_cast<int>(prefix.size());
  for (const std::u32string& w : words) {
    std::map<char32_t, int> need;
    int readUpTo = 0;
    for (std::size_t i = prefix.size(); i < w.size(); ++i) {
      const int nth = need[w[i]]++;
      readUpTo = std::max(readUpTo, at[w[i]][static_cast<std::size_t>(nth)] + 1);
    }
    const int rank = pack ? usageRank(*pack, w) : 1;
    // What it read since its last press still counts: a fresh look goes on from there.
    const double t = (std::max(0.0, _profile.scanSeconds * readUpTo - readFor) +
                      (_profile.recallBase + _profile.recallPerLogRank * std::log1p(rank / 1000.0) +
                       _profile.recallPerLetter * toPress) *
                          spread(_profile.recallSpread));
    if (t < best) {
      best = t;
      _target = w;
    }
  }
  _endWrong = draw(_profile.wrongWordRate);
  _nextAction = _clock + best + lapse();
  return true;
}

// A letter press in two steps: find the balloon and reach it (the press's time), then
// press it, or its neighbour when the finger slips.
bool Autoplay::pressLetter(engine::Engine& engine, const std::u32string& prefix) {
  const int length = GameManager::Game->wordLength;
  const char32_t next = _target[prefix.size()];
  const bool last = static_cast<int>(prefix.size()) + 1 == length;
  Balloon* right = _aiming ? _aim.get() : nullptr;
  if (!right || !FieldView::usableLetter(*right, engine) || right->letter->letter != next)
    right = FieldView::lowest(next, engine);
  if (!right) {
    _target.clear();
    _aiming = false;
    return false;
  }
  if (!_aiming) {
    _aiming = true;
    _aim = right;
    const double took = _lastPress < 0 ? 0 : _clock - _lastPress;
    const double t = pressSeconds(engine, *right, &_aimFitts) + lapse();
    _nextAction = _clock + std::max(0.0, t - took);
    return true;
  }
  _aiming = false;
  if (last && _endWrong) {
    _endWrong = false;
    if (Balloon* wrong = otherBalloon(engine, next, prefix, true)) {
      ++_stats.wrongWords;
      press(engine, wrong->gameObject(), "autoplay-wrong-word");
      _lastWasLetter = false;
      return true;
    }
  }
  // A slip in the last tile would make a wrong word, which is the other mistake.
  if (!last && draw(_profile.slipRate)) {
    if (Balloon* wrong = neighbour(engine, *right)) {
      ++_stats.slips;
      const engine::Vec2 a = PointerDriver::screenPosition(right->gameObject());
      const engine::Vec2 b = PointerDriver::screenPosition(wrong->gameObject());
      _measures.slipWidths.push_back(std::hypot(b.x - a.x, b.y - a.y) / screenWidth(*right));
      press(engine, wrong->gameObject(), "autoplay-slip");
      _lastWasLetter = false;
      pause();
      _nextAction = std::max(_nextAction, _clock + kRemoveDelay);
      return true;
    }
  }
  if (!prefix.empty() && _lastWasLetter && _lastPress >= 0)
    _measures.gaps.push_back({_clock - _lastPress, letterBalloons(engine), _aimFitts});
  ++_stats.letters;
  if (last) {
    ++_stats.words;
    if (const LanguagePack* pack = LanguageController::pack.get())
      _measures.wordRanks.push_back(usageRank(*pack, _target));
  }
  press(engine, right->gameObject(), "autoplay-letter");
  _lastWasLetter = true;
  // The letter shows in the bar on the next frames; the next press is planned then.
  _nextAction = _clock + 2 * engine.config().frameStep;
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
  _aiming = false;
  _expecting = true;
  _expectBy = _clock + kExpectWithin;
  if (_sink) _sink(BotPress{_clock, _frame, action, target, p});
  PointerDriver::pressAt(engine, p);
  _finger = p;
  _lastPress = _clock;
  _lookingSince = -1;
  _lastWasLetter = false;
  ++_stats.presses;
}

// After a press on a button, a tap or a take-back: the time to find and reach the next
// thing, for a target about two widths away.
void Autoplay::pause() {
  const double t =
      (_profile.findBase + _profile.fittsA + _profile.fittsB * 1.6) * spread(_profile.pressSpread);
  _nextAction = _clock + t + lapse();
}

double Autoplay::lapse() const {
  if (!draw(_profile.lapseRate)) return 0;
  const double u = std::max(1e-9, static_cast<double>(engine::Random::value()));
  return -_profile.lapseSeconds * std::log(u);
}

double Autoplay::pressSeconds(engine::Engine& engine, const Balloon& b, double* fitts) {
  const double find = _profile.findBase +
                      _profile.findPerBalloon * letterBalloons(engine) * engine::Random::value();
  const engine::Vec2 to = PointerDriver::screenPosition(b.gameObject());
  const engine::Rect pic = engine::Screen::pictureRect();
  // Before its first press the finger rests below the field.
  const engine::Vec2 from = _finger ? *_finger : engine::Vec2{pic.x + pic.w / 2, pic.y + pic.h};
  const double id = std::log2(std::hypot(to.x - from.x, to.y - from.y) / screenWidth(b) + 1);
  if (fitts) *fitts = id;
  return (find + _profile.fittsA + _profile.fittsB * id) * spread(_profile.pressSpread);
}

// The nearest other letter balloon, if it is close enough (within two and a half of the
// aimed balloon's widths, centre to centre) for a finger to land on it.
Balloon* Autoplay::neighbour(engine::Engine& engine, const Balloon& aimed) const {
  const engine::Vec2 a = PointerDriver::screenPosition(aimed.gameObject());
  const double limit = 2.5 * screenWidth(aimed);
  Balloon* best = nullptr;
  double bestD = limit;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (!b || b == &aimed || !FieldView::usableLetter(*b, engine)) continue;
    if (b->letter->letter == aimed.letter->letter) continue;
    const engine::Vec2 p = PointerDriver::screenPosition(b->gameObject());
    const double d = std::hypot(p.x - a.x, p.y - a.y);
    if (d < bestD) {
      bestD = d;
      best = b;
    }
  }
  return best;
}

}  // namespace letterloft
