/*
 * Counts pops of one colour and, when full, hands over to PowerUpController, which shows the
 * announcement and then calls back into activate. `_decaying` and `_enabled` each block use() on
 * their own. `_amount` is the working copy of the stored count and departs from it during a drain.
 * start only subscribes; the stored count is read in handleNewGame.
 */
#include "powerups/power_up.h"

#include "engine/store/prefs.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "powerups/power_up_controller.h"
#include "powerups/tip.h"

namespace letterloft {

// Handlers hold a weak reference: the session and the pop event may outlive a meter.
void PowerUp::start() {
  _enabled = true;
  engine::Ref<PowerUp> self(this);
  if (GameManager::Instance)
    GameManager::Instance->onNewGame += [self] {
      if (self) self->handleNewGame();
    };
  _popToken = Balloon::OnBalloonPop.add([self](Balloon& b) {
    if (self) self->handleBalloonPop(b);
  });
  _decaying = false;
}

// The pop event is static and outlives the scene.
void PowerUp::onDestroy() { Balloon::OnBalloonPop.remove(_popToken); }

std::string PowerUp::key() const { return PrefsManager::PowerKey(color); }

float PowerUp::readAmount() const { return engine::Prefs::GetFloat(key(), 0); }

void PowerUp::writeAmount() { engine::Prefs::SetFloat(key(), _amount); }

void PowerUp::setAmount(float a) {
  _amount = a;
  writeAmount();
}

void PowerUp::addAmount(float a) {
  _amount += a;
  writeAmount();
}

void PowerUp::updateDisplay() {
  if (engine::Image* f = fill.get()) f->fillAmount = max != 0 ? _amount / max : 0;
}

void PowerUp::handleNewGame() {
  if (_decayRoutine) stopRoutine(_decayRoutine);
  // A stopped drain never reaches its own last line, so the flag is cleared here; otherwise the
  // meter would go on ignoring pops.
  _decaying = false;
  if (GameConfig::Mode == GameType::Endless) {
    _amount = 0;
    writeAmount();
  }
  // After a cancelled drain this reads the 0 that activate stored, not the partly drained value.
  _amount = readAmount();
  updateDisplay();
}

// A meter that fills while cooling down keeps its count at or above max; the next pop
// of its colour tries again.
void PowerUp::handleBalloonPop(Balloon& b) {
  if (b.type == BallonType::Score || _decaying || b.color != color) return;
  _amount += 1;
  writeAmount();
  updateDisplay();
  if (_amount < max) return;
  if (PowerUpController::Instance) PowerUpController::Instance->powerUpReady(color);
  use();
}

// The count is not checked: the controller also calls this for a word of one colour, however full
// the meter is.
void PowerUp::use() {
  if (_decaying || !_enabled) return;
  updateDisplay();
  if (PowerUpController::Instance) PowerUpController::Instance->slidePopup(*this);
}

void PowerUp::activate() {
  if (powerMove) powerMove();
  // With no drain time the routine runs to its end before startRoutine returns.
  _decayRoutine = startRoutine(decay());
  bounce();
  // Stored as the drain begins, so leaving midway does not bring the charge back.
  _amount = 0;
  writeAmount();
  _enabled = false;
  engine::Ref<PowerUp> self(this);
  if (kit::Moves::instance)
    kit::Moves::instance->executeWithDelay(
        [self] {
          if (self) self->_enabled = true;
        },
        CoolDown);
}

engine::Routine PowerUp::decay() {
  float t = 0;
  double last = kit::Moves::UnheldTime();
  _decaying = true;
  while (t < decayTime) {
    co_await engine::NextFrame{};
    const double now = kit::Moves::UnheldTime();
    t += static_cast<float>(now - last);
    last = now;
    // With max 100 and decayTime 4, one second in leaves 75. A decayTime of 0 skips the loop, so
    // it never divides by zero.
    _amount = max * (1 - t / decayTime);
    updateDisplay();
  }
  // The last step may overshoot: 4.04 s of 4 gives -1. No frame passes before this sets an exact
  // 0.
  _amount = 0;
  writeAmount();
  updateDisplay();
  _decaying = false;
}

void PowerUp::bounce() {
  if (!kit::Moves::instance) return;
  auto grow = kit::Move::create(gameObject());
  grow->obj.endScale = engine::Vec3{1, 1, 1} * BounceScale;
  grow->animTime = BounceTime;
  // The object may be gone when the growth ends, so the callback tests a weak reference before
  // starting the way back.
  engine::Ref<engine::GameObject> object(gameObject());
  grow->callback = [object] {
    if (!object) return;
    auto back = kit::Move::create(*object);
    back->obj.startScale = engine::Vec3{1, 1, 1} * BounceScale;
    back->obj.endScale = {1, 1, 1};
    back->resetStartValues = false;
    back->animTime = BounceTime;
    back->run();
  };
  grow->run();
}

void PowerUp::onClick() {
  if (Tip::Instance) Tip::Instance->open(*this);
}

}  // namespace letterloft
