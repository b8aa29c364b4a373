#include "tutorial/tutorial_controller.h"

#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "game/flag_ship.h"
#include "game/game_config.h"
#include "game/game_manager.h"
#include "kit/color_manager.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "ui/click_listener.h"
#include "ui/ui_controller.h"
#include "word/word_controller.h"

namespace letterloft {

namespace {

constexpr const char* kOpened = "opened";
constexpr const char* kClosed = "closed";
constexpr float kNextFrame = -1;

// Calls `f` on the controller after `delay` seconds of real time (one frame later with a
// negative delay), unless the controller is gone by then.
template <class F>
void later(TutorialController& self, float delay, F f) {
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
  auto* image = dynamic_cast<engine::Image*>(&g);
  auto* text = dynamic_cast<engine::Text*>(&g);
  return host->startLerp(image, text, from, withAlpha(from, a), time, delay, std::move(done));
}

void stop(engine::RoutineHandle& h) {
  if (h) h.stop();
  h = {};
}

}  // namespace

TutorialController* TutorialController::Instance = nullptr;
engine::Event<const std::string&, const std::string&> TutorialController::onTutorial;

ENGINE_STATIC_RESET(TutorialController) {
  TutorialController::Instance = nullptr;
  TutorialController::onTutorial.clear();
}

void TutorialController::awake() { Instance = this; }

void TutorialController::onDestroy() {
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
  if (!FlagShip::GetFlag(FlagShip::TutorialProgressBar) && GameConfig::Mode == GameType::Normal)
    _progressToken = _word->onWordFound.add([self](const std::u32string& w) {
      if (self) self->handleWordFound(w);
    });
  if (!FlagShip::GetFlag(FlagShip::TutorialThorn)) {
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

void TutorialController::initiateWriteTutorial() {
  engine::Transform* first =
      BalloonGenerator::Instance ? BalloonGenerator::Instance->spawnWord(SampleWord()) : nullptr;
  open(tutorialWriteTemplate, FlagShip::TutorialWrite, tutorialHolder);
  engine::Ref<engine::GameObject> target(first ? &first->gameObject() : nullptr);
  _stalking = startRoutine(followFirst(target));

  engine::Ref<TutorialController> self(this);
  if (_word) {
    _closeToken = _word->onWordFound.add([self](const std::u32string& w) {
      if (self) self->closeTutorial(w);
    });
    auto lost = [self] {
      if (self) self->handleSampleLost();
    };
    _sampleWrongToken = _word->onWordNotFound.add(lost);
    _sampleRemovedToken = _word->onLetterRemoved.add(lost);
  }
  _popToken = Balloon::OnBalloonPop.add([self](Balloon& b) {
    if (self) self->stopStalking(b);
  });
  FlagShip::SetFlag(FlagShip::TutorialWrite);
  onTutorial(FlagShip::TutorialWrite, kOpened);
}

void TutorialController::stopStalking(Balloon&) {
  // A tutorial that opened meanwhile has sent this hand away and brought its own.
  const bool following = _stalking.running();
  stop(_stalking);
  if (following) fadeHand();
  if (_popToken) Balloon::OnBalloonPop.remove(_popToken);
  _popToken = 0;
}

void TutorialController::closeTutorial(const std::u32string&) {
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
  _progressToken = 0;
}

void TutorialController::initiateProgressBarTutorial() {
  engine::GameObject& hand =
      open(tutorialProgressTemplate, FlagShip::TutorialProgressBar, overlayCanvas);
  if (progressBar) hand.transform().setPosition(progressBar->transform().position());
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
  if (thorn) hand.transform().setPosition(thorn->transform().position());
  _closing = startRoutine(closeTutorialOnclick());
  FlagShip::SetFlag(FlagShip::TutorialThorn);
  onTutorial(FlagShip::TutorialThorn, kOpened);
}

void TutorialController::popOut() {
  stop(_closing);
  _acceptingTap = false;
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

bool TutorialController::waitingForTap() {
  return Instance && Instance->_acceptingTap && Instance->_currentTutorial;
}

engine::Routine TutorialController::followFirst(engine::Ref<engine::GameObject> target) {
  for (;;) {
    co_await engine::NextFrame{};
    if (!_hand || !target) continue;
    engine::Vec3 p = target->transform().position();
    p.z -= HandLift;
    _hand->transform().setPosition(p);
  }
}

engine::Routine TutorialController::closeTutorialOnclick() {
  _acceptingTap = false;
  co_await engine::WaitForSeconds{TapGuard};
  _acceptingTap = true;
  while (!engine::Engine::current().input().primaryPressed()) co_await engine::NextFrame{};
  // This routine ends here: popOut must not stop it while it runs.
  _closing = {};
  popOut();
  fadeHand();
}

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

void TutorialController::fadeHandIn(engine::GameObject& hand) {
  for (engine::Graphic* g : handGraphics(hand))
    _handFades.push_back(fade(*g, 1, TransitionTime, OpenDelay, {}));
}

void TutorialController::handleSampleLost() {
  dropSampleWatch();
  if (BalloonGenerator::Instance && GameManager::IsPlaying)
    BalloonGenerator::Instance->StartGeneration();
}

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
