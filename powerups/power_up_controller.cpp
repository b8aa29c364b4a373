#include "powerups/power_up_controller.h"

#include "game/power_colors.h"
#include "ui/sound_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/touch_controller.h"
#include "session/board_controller.h"
#include "game/flag_ship.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/custom_button.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "kit/post_process_controller.h"
#include "language/interface_texts.h"
#include "powerups/power_up.h"
#include "ui/sound_manager.h"
#include "word/word_controller.h"

namespace letterloft {

PowerUpController* PowerUpController::Instance = nullptr;
engine::Event<BallonColor, const std::string&> PowerUpController::OnPower;

ENGINE_STATIC_RESET(PowerUpController) {
  PowerUpController::Instance = nullptr;
  PowerUpController::OnPower.clear();
}

namespace {

// The meter of `color` (if there is one) takes its charge and tip from the colour's row.
void setUp(const std::map<BallonColor, engine::Ref<PowerUp>>& meters, BallonColor color, kit::NoParam move) {
  const auto meter = meters.find(color);
  PowerUp* p = meter == meters.end() ? nullptr : meter->second.get();
  if (!p) return;
  const PowerColor& t = powerColor(color);
  p->max = t.meterMax;
  p->decayTime = t.meterDecay;
  p->description = Text(t.tipKey, {std::to_string(static_cast<int>(t.meterMax))});
  p->powerMove = std::move(move);
}

// A tween of `o`'s local scale to `to` over `seconds` of real time.
std::shared_ptr<kit::Move> scaleTo(engine::GameObject& o, engine::Vec3 to, float seconds) {
  auto m = kit::Move::create(o);
  m->obj.endScale = to;
  m->animTime = seconds;
  return m;
}

}  // namespace

void PowerUpController::awake() {
  Instance = this;
  _balloons.clear();
  _timeScale = 1;
  engine::Time::setTimeScale(1);
  engine::Ref<PowerUpController> self(this);
  if (skipButton)
    if (auto* b = skipButton->getComponent<kit::CustomButton>())
      b->onClick += [self] {
        if (self) self->onSkipClicked();
      };
}

void PowerUpController::start() {
  initListeners();
  initPowers();
  if (engine::GameObject* b = skipButton.get()) {
    skipRect = b->rectTransform();
    // Taken before the button first joins the word bar; parkSkipButton() puts it back under this
    // parent.
    _skipHome = b->transform().parent();
    _skipLabel = b->transform().find("Label");
  }
  // Hidden until an announcement waits for it. Set here rather than authored: the button
  // took its resting scale (1) when it woke.
  if (resumeButton) resumeButton->transform().setLocalScale({0, 0, 0});
  if (engine::Image* glow = edgeGlow.get()) {
    engine::GameObject* frame = glow->gameObject().parentObject();
    // The authored alphas have to be read before the first pulse overwrites them. The glow itself
    // is left out because it takes the pulse's alpha unscaled; an image authored at 0.4 shows 0.2
    // when the pulse is at 0.5.
    for (engine::Image* i : (frame ? *frame : glow->gameObject()).getComponentsInChildren<engine::Image>(true))
      if (i != glow) _glowImages.emplace_back(engine::Ref<engine::Image>(i), i->color.a);
  }
}

void PowerUpController::onDestroy() {
  Balloon::OnBalloonPop.remove(_popToken);
  // The time scale is global: a scene that goes mid-announcement or mid-slow-down must
  // not leave the next one frozen or slowed.
  if (_slide || _slowRoutine.running()) {
    engine::Time::setTimeScale(1);
    engine::Time::setFixedDeltaTime(DefaultFixedStep);
  }
  // Another controller may already have put itself here in its awake(); its pointer must survive
  // this one's end.
  if (Instance == this) Instance = nullptr;
}

// An instance that is null at this moment is skipped and not tried again, so the game manager and
// the word controller must exist before start() runs.
void PowerUpController::initListeners() {
  engine::Ref<PowerUpController> self(this);
  if (GameManager* g = GameManager::Instance) {
    g->onNewGame += [self] {
      if (self) self->handleNewGame();
    };
    g->onGameWin += [self] {
      if (self) self->handleGameWin();
    };
    g->onGameOver += [self] {
      if (self) self->handleGameOver();
    };
  }
  _popToken = Balloon::OnBalloonPop.add([self](Balloon& b) {
    if (self) self->handleBallonPop(b);
  });
  if (WordController* w = WordController::Instance) {
    w->onWordFound += [self](const std::u32string& word) {
      if (self) self->handleWordFound(word);
    };
    w->onWordNotFound += [self] {
      if (self) self->handleWordNotFound();
    };
    w->onLetterRemoved += [self] {
      if (self) self->handleLetterRemoved();
    };
    w->onResize += [self](float size, float animTime) {
      if (self) self->handleResizeLetters(size, animTime);
    };
  }
}

void PowerUpController::initPowers() {
  engine::Ref<PowerUpController> self(this);
  setUp(powers, BallonColor::Red, [] {
    if (BoardController::Instance) BoardController::Instance->RaiseBottomLimit(-1);
  });
  setUp(powers, BallonColor::Orange, [self] {
    if (self) self->skipPower();
  });
  setUp(powers, BallonColor::Purple, [self] {
    if (self) self->slowPower();
  });
  setUp(powers, BallonColor::Blue, [] {
    if (BalloonGenerator::Instance) BalloonGenerator::Instance->makeItRain();
  });
}

// Every game starts at full speed: nothing of the last game's powers reaches into it.
void PowerUpController::handleNewGame() {
  clearBallonList();
  dropAnnouncement();
  _timeScale = 1;
  engine::Time::setTimeScale(1);
}

void PowerUpController::handleWordNotFound() { clearBallonList(); }

void PowerUpController::clearBallonList() { _balloons.clear(); }

void PowerUpController::handleBallonPop(Balloon& b) { _balloons.push_back(b.color); }

// The remove-letter button raises this even when the bar removed nothing.
void PowerUpController::handleLetterRemoved() {
  // The newest colour is taken as the removed letter's; pop_back() on an empty vector would be
  // undefined.
  if (!_balloons.empty()) _balloons.pop_back();
}

// The word bar raises the word events while it handles the pop that completes the word,
// before this component hears that pop: the check covers the balloons before it, and the
// completing balloon starts the next word's list.
void PowerUpController::handleWordFound(const std::u32string&) {
  // checkColors() is true for an empty list, so the second test guards front() below.
  if (checkColors() && !_balloons.empty()) {
    engine::Debug::Log("all same color ");
    engine::Ref<PowerUp> power = powers[_balloons.front()];
    // The grant ignores the meter's count, but activate() still empties it: a meter at 6 of 10
    // that gets a free power starts again from 0.
    if (kit::Moves::instance)
      kit::Moves::instance->executeWithDelay([power] {
        if (power) power->use();
      });
  }
  clearBallonList();
}

bool PowerUpController::checkColors() const {
  if (_balloons.empty()) return true;
  const BallonColor first = _balloons.front();
  engine::Debug::Log(PrefsManager::ColorName(first));
  for (BallonColor c : _balloons) {
    engine::Debug::Log(PrefsManager::ColorName(c));
    if (c != first) return false;
  }
  return true;
}

void PowerUpController::handleGameOver() {
  cancelSlow();
  dropAnnouncement();
}

void PowerUpController::handleGameWin() {
  cancelSlow();
  dropAnnouncement();
}

// The power does not run and its meter keeps its count (a full meter announces again at
// the next pop of its colour, in the next game); the panel and the resume button go, and
// touch and the time scale (1: the slow-down has been cancelled) come back.
void PowerUpController::dropAnnouncement() {
  _waiting.clear();
  if (_slide) _slide->stop();
  _slide.reset();
  if (!_announced) return;
  _resumeReady = false;
  if (resumeButton) {
    resumeButton->onClick.clear();
    resumeButton->transform().setLocalScale({0, 0, 0});
  }
  if (powerPopup) powerPopup->gameObject().setActive(false);
  TouchController::TouchEnabled = true;
  engine::Time::setTimeScale(_timeScale);
  OnPower(*_announced, "dropped");
  _announced.reset();
}

void PowerUpController::powerUpReady(BallonColor color) {
  OnPower(color, "ready");
  if (SoundManager::Instance) SoundManager::Instance->PowerReady(color);
  if (!onPowerUpReady.empty()) onPowerUpReady(color);
}

// Powers belong to the game in play: after its last word or its loss none is announced.
void PowerUpController::slidePopup(PowerUp& power) {
  if (!GameManager::IsPlaying) return;
  if (_slide) {
    _waiting.emplace_back(power);
    return;
  }
  engine::GameObject* panel = power.popup.get();
  if (!panel || !panel->rectTransform() || !kit::Moves::instance) {
    engine::Debug::LogWarning("PowerUpController.slidePopup: the " + PrefsManager::ColorName(power.color) +
                              " meter has no announcement panel; its power runs at once");
    endSlide(&power);
    return;
  }
  TouchController::TouchEnabled = false;
  powerPopup = panel->rectTransform();
  const float y = powerPopup->anchoredPosition().y;
  powerPopup->setAnchoredPosition({SlideFrom, y});
  panel->setActive(true);
  engine::Time::setTimeScale(0);
  if (BalloonGenerator::Instance) BalloonGenerator::Instance->StopGeneration();
  OnPower(power.color, "announced");
  _announced = power.color;

  _slide = kit::Move::create(*panel);
  _slide->moveType = kit::MoveType::ANCHORED;
  _slide->rect.endPosition = {SlideTo, y};
  _slide->animTime = SlideTime;
  _slide->curve = popup;
  engine::Ref<PowerUpController> self(this);
  engine::Ref<PowerUp> meter(power);
  _slide->callback = [self, meter] {
    if (self) self->endSlide(meter.get());
  };
  _slide->run();

  const std::string name = PrefsManager::ColorName(power.color);
  engine::Debug::Log("power_tutorial" + name);
  const std::string flag = std::string(FlagShip::PowerupTutorial) + name;
  if (FlagShip::GetFlag(flag)) return;
  std::weak_ptr<kit::Move> slide = _slide;
  kit::Moves::instance->executeWithDelay(
      [self, slide] {
        // Only the slide that asked: a dropped one may have been followed by another.
        if (self && self->_slide && slide.lock() == self->_slide) self->pauseForResume();
      },
      TutorialPause);
  FlagShip::SetFlag(flag);
}

// The first announcement of a colour: the panel stops where the curve has it at half
// time, and the resume button lets the slide finish.
void PowerUpController::pauseForResume() {
  if (!_slide) return;
  _slide->pause();
  resumePopin();
  if (!resumeButton) return;
  // The button is shared by all colours; without this, handlers from earlier announcements would
  // pile up and run again.
  resumeButton->onClick.clear();
  engine::Ref<PowerUpController> self(this);
  // Weak, so that the handler left on the button does not keep a finished slide alive.
  std::weak_ptr<kit::Move> slide = _slide;
  resumeButton->onClick += [self, slide] {
    if (auto s = slide.lock()) s->resume();
    if (!self) return;
    self->_resumeReady = false;
    self->resumePopout();
  };
}

void PowerUpController::resumePopin() {
  if (!resumeButton) return;
  auto m = scaleTo(resumeButton->gameObject(), {1, 1, 1}, ResumeTime);
  m->curve = popin;
  engine::Ref<PowerUpController> self(this);
  std::weak_ptr<kit::Move> slide = _slide;
  m->callback = [self, slide] {
    // Ready only if the announcement still waits (a quick press may have resumed it).
    auto s = slide.lock();
    if (self && s && s->paused) self->_resumeReady = true;
  };
  m->run();
}

void PowerUpController::resumePopout() {
  if (!resumeButton) return;
  scaleTo(resumeButton->gameObject(), {0, 0, 0}, ResumeTime)->run();
}

// A slide that ends after the game was decided (its last word came meanwhile, through the
// skip button) is dropped: no power runs outside a game, and nothing restarts generation.
void PowerUpController::endSlide(PowerUp* power) {
  if (!GameManager::IsPlaying && _slide) {
    // Inside the slide's own callback: its tween is ending anyway, nothing to stop.
    _slide.reset();
    dropAnnouncement();
    return;
  }
  _slide.reset();
  _announced.reset();
  _resumeReady = false;
  TouchController::TouchEnabled = true;
  if (power) {
    OnPower(power->color, "activated");
    if (SoundManager::Instance) SoundManager::Instance->PowerUsed(power->color);
    power->activate();
  }
  engine::Time::setTimeScale(_timeScale);
  if (BalloonGenerator::Instance && GameManager::IsPlaying) BalloonGenerator::Instance->StartGeneration();
  announceNext();
}

void PowerUpController::announceNext() {
  // A meter that refuses leaves _slide null, so the loop goes on to the next one until a slide
  // starts or the queue is empty.
  while (!_slide && !_waiting.empty()) {
    engine::Ref<PowerUp> next = _waiting.front();
    // Removed before use(), since a meter without a panel goes straight through endSlide() and
    // back into this method, where it would otherwise be met again.
    _waiting.pop_front();
    if (next) next->use();
  }
}

bool PowerUpController::resumeWaiting() {
  const PowerUpController* p = Instance;
  // Paused alone is not enough: _resumeReady is set only once the button has finished its pop-in.
  return p && p->_slide && p->_slide->paused && p->_resumeReady;
}

bool PowerUpController::skipOffered() {
  const PowerUpController* p = Instance;
  return p && p->_skipState == SkipState::Offered && p->skipButton &&
         p->skipButton->activeInHierarchy();
}

}  // namespace letterloft
