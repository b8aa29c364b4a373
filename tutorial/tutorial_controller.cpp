/*
 * Shows three tutorials (writing the sample word, the progress bar, the thorn), each a panel with
 * a pointing hand and a FlagShip flag that keeps it from coming back. start subscribes to game and
 * word events; their handlers, some after a delay, reach the initiate methods, which all go
 * through open. open first sends away the previous panel and hand and stops their routines, so one
 * tutorial is current at a time and a new one's routine must start after it. A found word closes
 * the write tutorial, a tap the other two. Subscriptions are held as tokens, 0 meaning none.
 */
#include "tutorial/tutorial_controller.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "game/flag_ship.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "kit/color_manager.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "ui/click_listener.h"
#include "ui/pause_controller.h"
#include "ui/ui_controller.h"
#include "word/word_controller.h"

namespace letterloft {

namespace {

constexpr const char* kOpened = "opened";
constexpr const char* kClosed = "closed";
// Any negative delay selects the overload of executeWithDelay without a time in later.
constexpr float kNextFrame = -1;

// Calls `f` on the controller after `delay` seconds of real time (one frame later with a
// negative delay), unless the controller is gone by then.
template <class F>
void later(TutorialController& self, float delay, F f) {
  // The call holds a Ref, not a plain pointer, so a controller destroyed during the wait is
  // skipped. Without a Moves host the function runs at once, inside later itself, so callers
  // cannot count on the delay.
  engine::Ref<TutorialController> ref(self);
  auto call = [ref, f] {
    if (ref) f(*ref);
  };
  if (!kit::Moves::instance) {
    call();
  } else if (delay < 0) {
    kit::Moves::instance->executeWithDelay(call);
  } else {
    kit::Moves::instance->executeWithDelay(call, delay);
  }
}

// The graphics of the hand, which fade together: its images and texts.
std::vector<engine::Graphic*> handGraphics(engine::GameObject& hand) {
  std::vector<engine::Graphic*> out;
  for (engine::Image* i : hand.getComponentsInChildren<engine::Image>()) out.push_back(i);
  for (engine::Text* t : hand.getComponentsInChildren<engine::Text>()) out.push_back(t);
  return out;
}

engine::Color withAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}

// Fades `g` from its colour to alpha `a` over `time` after `delay` (game time) on the
// colour host; `done` runs at the end. Without a host the end state comes at once.
engine::RoutineHandle fade(engine::Graphic& g, float a, float time, float delay,
                           kit::NoParam done) {
  const engine::Color from = g.color;
  auto* host = kit::ColorManager::instance;
  if (!host) {
    g.color = withAlpha(from, a);
    if (done) done();
    return {};
  }
  // A graphic is an image or a text; the cast that does not match gives null, and startLerp
  // receives both.
  auto* image = dynamic_cast<engine::Image*>(&g);
  auto* text = dynamic_cast<engine::Text*>(&g);
  return host->startLerp(image, text, from, withAlpha(from, a), time, delay, std::move(done));
}

void stop(engine::RoutineHandle& h) {
  if (h) h.stop();
  h = {};
}


// The world box of a rectangle (its four corners; it may be turned).
struct Box {
  // Starts inside out, so the first corner added sets all four sides; a box that never got a
  // corner still has x0 above x1, which is what empty tests.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void add(const engine::RectTransform& r) {
    engine::Vec3 c[4];
    r.getWorldCorners(c);
    for (const engine::Vec3& p : c) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  [[nodiscard]] bool empty() const { return x0 > x1; }
};

// How far to move [lo, hi] to lie in [min, max] (centred when it cannot fit).
float shiftInto(float lo, float hi, float min, float max) {
  // In [0, 20], the span [15, 25] moves by -5 and [-3, 7] by 3. The span [0, 30] is too long and
  // moves by 10 - 15 = -5, to [-5, 25], sticking out equally at both ends.
  if (hi - lo > max - min) return (min + max) / 2 - (lo + hi) / 2;
  if (lo < min) return min - lo;
  if (hi > max) return max - hi;
  return 0;
}

}  // namespace

TutorialController* TutorialController::Instance = nullptr;
// Carries the tutorial's flag key and its state: the initiate methods raise "opened", popOut
// raises "closed".
engine::Event<const std::string&, const std::string&> TutorialController::onTutorial;

ENGINE_STATIC_RESET(TutorialController) {
  TutorialController::Instance = nullptr;
  TutorialController::onTutorial.clear();
}

void TutorialController::awake() { Instance = this; }

void TutorialController::onDestroy() {
  // Another controller may have taken Instance in its own awake; that one must stay. The pop event
  // is static and outlives this object, so its subscription is removed here, while the remaining
  // handlers check their Ref and do nothing once the controller is gone.
  if (Instance == this) Instance = nullptr;
  if (_popToken) Balloon::OnBalloonPop.remove(_popToken);
}

void TutorialController::start() {
  subscribeAtStart();
  if (FlagShip::GetFlag(FlagShip::TutorialWrite)) return;
  // The first launch: no start screen; the first game starts by itself on the next frame.
  if (UIController::Instance) UIController::Instance->closeStartScreen();
  later(*this, kNextFrame, [](TutorialController&) {
    if (ClickListener::Instance) ClickListener::Instance->onPlayClicked();
  });
}

void TutorialController::subscribeAtStart() {
  engine::Ref<TutorialController> self(this);
  if (!FlagShip::GetFlag(FlagShip::TutorialWrite) && GameManager::Instance)
    _newGameToken = GameManager::Instance->onNewGame.add([self] {
      if (self) self->handleNewGame();
    });
  _word = WordController::Instance;
  if (!_word) return;
  // The mode is tested here and again in handleWordFound, since it may have changed by the time a
  // word is found.
  if (!FlagShip::GetFlag(FlagShip::TutorialProgressBar) && GameConfig::Mode == GameType::Normal)
    _progressToken = _word->onWordFound.add([self](const std::u32string& w) {
      if (self) self->handleWordFound(w);
    });
  if (!FlagShip::GetFlag(FlagShip::TutorialThorn)) {
    // A wrong word and a press of the remove button both lead to the thorn tutorial; whichever
    // comes first opens it and drops both subscriptions.
    auto raise = [self] {
      if (self) self->handleThornRaise();
    };
    _wrongWordToken = _word->onWordNotFound.add(raise);
    _removedToken = _word->onLetterRemoved.add(raise);
  }
}

void TutorialController::handleNewGame() {
  if (GameManager::Instance && _newGameToken)
    GameManager::Instance->onNewGame.remove(_newGameToken);
  // Handles one new game only. The cleared token also makes writeTutorialWordLength return 0 from
  // here on.
  _newGameToken = 0;
  if (FlagShip::GetFlag(FlagShip::TutorialWrite)) return;
  engine::Debug::Log("tutorial stop");
  later(*this, WriteDelay, [](TutorialController& t) { t.initiateWriteTutorial(); });
  // The board starts generation for the new game; the first game grows only the sample.
  later(*this, kNextFrame, [](TutorialController&) {
    if (BalloonGenerator::Instance) BalloonGenerator::Instance->StopGeneration();
  });
}

std::u32string TutorialController::SampleWord() {
  return LanguageController::SelectedInfo().tutorialWord;
}

// Puts the sample's balloons on the field, opens the panel and points the hand at them. The flag
// is set on opening, not on completion, so a sample that is lost does not bring the tutorial back.
void TutorialController::initiateWriteTutorial() {
  engine::Transform* first =
      BalloonGenerator::Instance ? BalloonGenerator::Instance->spawnWord(SampleWord()) : nullptr;
  open(tutorialWriteTemplate, FlagShip::TutorialWrite, tutorialHolder);
  engine::Ref<engine::GameObject> target(first ? &first->gameObject() : nullptr);
  // Must follow open, whose fadeHand stops _stalking and would end this routine too.
  _stalking = startRoutine(followFirst(target));

  engine::Ref<TutorialController> self(this);
  if (_word) {
    _closeToken = _word->onWordFound.add([self](const std::u32string& w) {
      if (self) self->closeTutorial(w);
    });
    _sampleWrongToken = _word->onWordNotFound.add([self] {
      if (self) self->handleSampleLost(true);
    });
    _sampleRemovedToken = _word->onLetterRemoved.add([self] {
      if (self) self->handleSampleLost(false);
    });
  }
  _popToken = Balloon::OnBalloonPop.add([self](Balloon& b) {
    if (self) self->stopStalking(b);
  });
  _guiding = true;
  FlagShip::SetFlag(FlagShip::TutorialWrite);
  onTutorial(FlagShip::TutorialWrite, kOpened);
}

// The word bar has taken the letter already (it hears the pop first): while the sample's
// word is not complete the hand goes on to the next letter's balloon.
void TutorialController::stopStalking(Balloon&) {
  // Remembers the length of the word after each pop, so that handleSampleLost can tell whether a
  // later press of the remove button took a letter.
  _sampleTaken = WordController::GeneratedWord.size();
  if (_guiding && WordController::GeneratedWord.size() < SampleWord().size()) return;
  // A tutorial that opened meanwhile has sent this hand away and brought its own.
  const bool following = _stalking.running();
  stop(_stalking);
  if (following) fadeHand();
  if (_popToken) Balloon::OnBalloonPop.remove(_popToken);
  _popToken = 0;
}

// While the sample is guided, only its next letter is taken: with sample CAT and CA in the bar,
// everything but T is refused. Once the word is full, or guiding has ended, nothing is refused
// here.
bool TutorialController::RefusesLetter(char32_t c) {
  const std::u32string& word = WordController::GeneratedWord;
  if (!Instance || !Instance->_guiding) return false;
  const std::u32string sample = SampleWord();
  return word.size() < sample.size() && c != sample[word.size()];
}

// Matches by letter, not by the balloon spawned for that place, so with a repeated letter the
// first enabled balloon in the list serves. Returns null when the word is complete or no such
// balloon is left.
engine::GameObject* TutorialController::nextSampleBalloon() {
  const std::size_t next = WordController::GeneratedWord.size();
  const std::u32string sample = SampleWord();
  if (next >= sample.size()) return nullptr;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (b && b->enabled() && b->type == BallonType::Letter && b->letter &&
        b->letter->letter == sample[next])
      return &b->gameObject();
  }
  return nullptr;
}

// Runs for the first word found, whichever it is: handleSampleLost keeps this subscription, so a
// panel left open after a lost sample still closes here.
void TutorialController::closeTutorial(const std::u32string&) {
  _guiding = false;
  // Only the write panel: a thorn panel opened meanwhile waits for its tap.
  if (_currentKey == FlagShip::TutorialWrite) popOut();
  if (_word && _closeToken) _word->onWordFound.remove(_closeToken);
  _closeToken = 0;
  dropSampleWatch();
}

void TutorialController::handleWordFound(const std::u32string&) {
  if (!FlagShip::GetFlag(FlagShip::TutorialProgressBar) && GameConfig::Mode == GameType::Normal)
    later(*this, ProgressDelay, [](TutorialController& t) { t.initiateProgressBarTutorial(); });
  if (_word && _progressToken) _word->onWordFound.remove(_progressToken);
  // Dropped after the first word whether or not a tutorial was scheduled.
  _progressToken = 0;
}

void TutorialController::initiateProgressBarTutorial() {
  engine::GameObject& hand =
      open(tutorialProgressTemplate, FlagShip::TutorialProgressBar, overlayCanvas);
  if (progressBar)
    placeHand(hand, progressBar->transform().position(), progressBar->transform().rotation());
  // Started after open, because open's popOut stops _closing.
  _closing = startRoutine(closeTutorialOnclick());
  FlagShip::SetFlag(FlagShip::TutorialProgressBar);
  onTutorial(FlagShip::TutorialProgressBar, kOpened);
}

void TutorialController::handleThornRaise() {
  if (!FlagShip::GetFlag(FlagShip::TutorialThorn)) initiateThornTutorial();
  dropThornWatch();
}

void TutorialController::initiateThornTutorial() {
  engine::GameObject& hand = open(tutorialThornTemplate, FlagShip::TutorialThorn, tutorialHolder);
  if (thorn) placeHand(hand, thorn->transform().position(), thorn->transform().rotation());
  _closing = startRoutine(closeTutorialOnclick());
  FlagShip::SetFlag(FlagShip::TutorialThorn);
  onTutorial(FlagShip::TutorialThorn, kOpened);
}

// Closes the current panel, if there is one. The state is cleared before "closed" is raised, so a
// listener that asks waitingForTap already gets false; with no panel nothing is raised.
void TutorialController::popOut() {
  stop(_closing);
  _acceptingTap = false;
  // A pop-in still running would go on scaling the panel up against the shrinking move below.
  if (_popIn) _popIn->stop();
  _popIn.reset();
  engine::GameObject* panel = _currentTutorial.get();
  _currentTutorial.reset();
  const std::string key = std::move(_currentKey);
  _currentKey.clear();
  if (!panel) return;
  onTutorial(key, kClosed);
  engine::Ref<engine::GameObject> ref(panel);
  auto gone = [ref] {
    if (ref) engine::destroy(*ref);
  };
  if (!kit::Moves::instance) return gone();
  auto m = kit::Move::create(*panel);
  m->obj.endScale = {0, 0, 0};
  m->animTime = TransitionTime;
  m->callback = gone;
  m->run();
}

void TutorialController::fadeHand() {
  stop(_stalking);
  for (auto& h : _handFades) stop(h);
  // Fade-ins are stopped first so they do not pull the alpha back up. The handles of the fade-outs
  // below are not kept: a later fadeHand therefore cannot stop them and leave the old hand
  // undestroyed.
  _handFades.clear();
  engine::GameObject* hand = _hand.get();
  _hand.reset();
  if (!hand) return;
  engine::Ref<engine::GameObject> ref(hand);
  auto gone = [ref] {
    if (ref) engine::destroy(*ref);
  };
  const auto graphics = handGraphics(*hand);
  if (graphics.empty()) return gone();
  // The last fade to end takes the hand away; they all end together.
  for (std::size_t i = 0; i + 1 < graphics.size(); ++i)
    (void)fade(*graphics[i], 0, TransitionTime, 0, {});
  (void)fade(*graphics.back(), 0, TransitionTime, 0, gone);
}

// Gives the sample's length only while the first game is still awaited, that is until
// handleNewGame drops its token; otherwise 0.
int TutorialController::writeTutorialWordLength() {
  if (!Instance || !Instance->_newGameToken || FlagShip::GetFlag(FlagShip::TutorialWrite)) return 0;
  return static_cast<int>(SampleWord().size());
}

bool TutorialController::waitingForTap() {
  return Instance && Instance->_acceptingTap && Instance->_currentTutorial;
}

// Aims anew each frame, as the balloons move. The first spawned balloon is the fallback only while
// no letter is taken; later, with no matching balloon, the hand stays where it is. The loop has no
// end of its own: stopStalking, fadeHand or handleSampleLost stops it.
engine::Routine TutorialController::followFirst(engine::Ref<engine::GameObject> target) {
  for (;;) {
    co_await engine::NextFrame{};
    if (!_hand) continue;
    engine::GameObject* aim = nextSampleBalloon();
    if (!aim && WordController::GeneratedWord.empty()) aim = target.get();
    if (!aim) continue;
    engine::Vec3 p = aim->transform().position();
    seeThroughPanel(p);
    p.z -= HandLift;
    placeHand(*_hand, p, {});
  }
}

// The balloons rise through the write panel: while the one the hand aims at is behind it,
// the panel fades so the balloon shows (presses reach it through the panel anyway).
void TutorialController::seeThroughPanel(engine::Vec3 balloon) {
  engine::GameObject* panel = _currentTutorial.get();
  if (!panel || _currentKey != FlagShip::TutorialWrite || !panel->rectTransform()) return;
  auto* group = panel->getComponent<engine::CanvasGroup>();
  if (!group) group = &panel->addComponent<engine::CanvasGroup>();
  Box box;
  box.add(*panel->rectTransform());
  // The box is widened by BalloonReach on each side because the point is the balloon's centre, and
  // its edge meets the panel earlier.
  const bool behind = balloon.x > box.x0 - BalloonReach && balloon.x < box.x1 + BalloonReach &&
                      balloon.y > box.y0 - BalloonReach && balloon.y < box.y1 + BalloonReach;
  const float target = behind ? SeeThroughAlpha : 1.0f;
  const float step = engine::Time::unscaledDeltaTime() / TransitionTime;
  // A full change from 0 to 1 would take TransitionTime, in unscaled time. min and max stop at the
  // target: at 0.95 with a step of 0.1, a rise to 1 ends at 1, not 1.05.
  group->alpha = group->alpha < target ? std::min(target, group->alpha + step)
                                       : std::max(target, group->alpha - step);
}

void TutorialController::placeHand(engine::GameObject& hand, engine::Vec3 point,
                                   engine::Quat turn) {
  // Position and turn are both set before keepInside, which measures the resulting world corners.
  // Each call starts from the given point again, so the shifts do not add up over frames.
  hand.transform().setPosition(point);
  hand.transform().setRotation(turn);
  keepInside(hand);
}

void TutorialController::keepInside(engine::GameObject& hand) {
  engine::Transform* parent = hand.transform().parent();
  const engine::RectTransform* area = parent ? parent->asRect() : nullptr;
  if (!area) return;
  // Measures the rectangles of the direct children, not the hand's own. Without any, or with a
  // parent that is no rectangle or has no size, the hand stays unshifted.
  Box art;
  for (const auto& child : hand.children())
    if (const engine::RectTransform* r = child->rectTransform()) art.add(*r);
  if (art.empty()) return;
  Box inside;
  inside.add(*area);
  if (inside.x1 - inside.x0 <= 0 || inside.y1 - inside.y0 <= 0) return;
  // HandMargin is in the parent's units; its world scale converts it to the units of the corners.
  const float m = HandMargin * std::abs(area->lossyScale().x);
  engine::Vec3 p = hand.transform().position();
  p.x += shiftInto(art.x0, art.x1, inside.x0 + m, inside.x1 - m);
  p.y += shiftInto(art.y0, art.y1, inside.y0 + m, inside.y1 - m);
  hand.transform().setPosition(p);
}

engine::Routine TutorialController::closeTutorialOnclick() {
  // Taps within TapGuard of opening are ignored, so a press meant for the game does not close the
  // panel unread. After that, a press counts only while PauseController does not hold presses.
  _acceptingTap = false;
  co_await engine::WaitForSeconds{TapGuard};
  _acceptingTap = true;
  while (!engine::Engine::current().input().primaryPressed() || PauseController::PressesHeld())
    co_await engine::NextFrame{};
  // This routine ends here: popOut must not stop it while it runs.
  _closing = {};
  popOut();
  fadeHand();
}

// Callers get the hand back to place it. It hangs under handParent, or under the panel's holder
// when that is null.
engine::GameObject& TutorialController::open(const engine::Template& panelTemplate, const char* key,
                                             const engine::Ref<engine::GameObject>& handParent) {
  popOut();
  fadeHand();
  engine::Transform* holder = tutorialHolder ? &tutorialHolder->transform() : nullptr;
  engine::GameObject& panel = engine::instantiate(panelTemplate, holder);
  panel.transform().setLocalScale({0, 0, 0});
  _currentTutorial = panel;
  _currentKey = key;
  if (kit::Moves::instance) {
    _popIn = kit::Move::create(panel);
    _popIn->obj.endScale = {1, 1, 1};
    _popIn->animTime = TransitionTime;
    _popIn->delay = OpenDelay;
    _popIn->curve = popin;
    _popIn->run();
  } else {
    panel.transform().setLocalScale({1, 1, 1});
  }

  engine::Transform* parent = handParent ? &handParent->transform() : holder;
  engine::GameObject& hand = engine::instantiate(tutorialHandTemplate, parent);
  hand.transform().setLocalScale({1, 1, 1});
  _hand = hand;
  fadeHandIn(hand);
  return hand;
}

// Starts from the alpha each graphic has in the template. The handles are kept so that fadeHand
// can cut the fade short.
void TutorialController::fadeHandIn(engine::GameObject& hand) {
  for (engine::Graphic* g : handGraphics(hand))
    _handFades.push_back(fade(*g, 1, TransitionTime, OpenDelay, {}));
}

// Called for every wrong word and every press of the remove button: a press that took
// nothing back loses nothing.
void TutorialController::handleSampleLost(bool wrongWord) {
  // With two letters taken, a press that leaves one is a loss; a press that leaves two is not. A
  // wrong word is a loss whatever the length.
  const bool lost = wrongWord || WordController::GeneratedWord.size() < _sampleTaken;
  _sampleTaken = WordController::GeneratedWord.size();
  if (!lost) return;
  _guiding = false;
  stop(_stalking);
  fadeHand();
  // With followFirst stopped, nothing else would bring a panel faded by seeThroughPanel back to
  // full alpha.
  if (engine::GameObject* panel = _currentTutorial.get())
    if (auto* group = panel->getComponent<engine::CanvasGroup>()) group->alpha = 1;
  dropSampleWatch();
  // handleNewGame stopped generation so that only the sample would grow; with the sample lost, the
  // player needs other balloons.
  if (BalloonGenerator::Instance && GameManager::IsPlaying)
    BalloonGenerator::Instance->StartGeneration();
}

// The tokens are zeroed, so a second call from the other ending of the sample removes nothing.
void TutorialController::dropSampleWatch() {
  if (_word) {
    if (_sampleWrongToken) _word->onWordNotFound.remove(_sampleWrongToken);
    if (_sampleRemovedToken) _word->onLetterRemoved.remove(_sampleRemovedToken);
  }
  _sampleWrongToken = _sampleRemovedToken = 0;
}

void TutorialController::dropThornWatch() {
  if (_word) {
    if (_wrongWordToken) _word->onWordNotFound.remove(_wrongWordToken);
    if (_removedToken) _word->onLetterRemoved.remove(_removedToken);
  }
  _wrongWordToken = _removedToken = 0;
}

}  // namespace letterloft
