/*
 * Freezes and unfreezes the game through two shared switches, the engine's time scale and the hold
 * on kit::Moves. Keys polled in update and calls from outside lead to pause() or resume(), which
 * check _paused so that a repeated call does nothing. release() undoes the freeze for both
 * resume() and onDestroy(). The sound and vibration choices live in PrefsManager, and
 * showSwitches() redraws from there after each change.
 */
#include "ui/pause_controller.h"

#include "engine/loop/engine.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/input/input_system.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/moves.h"
#include "language/interface_texts.h"
#include "ui/popup_controller.h"

namespace letterloft {

PauseController* PauseController::Instance = nullptr;
engine::Event<bool> PauseController::onPause;

ENGINE_STATIC_RESET(PauseController) {
  PauseController::Instance = nullptr;
  PauseController::onPause.clear();
}

std::string PauseController::SoundText(bool on) {
  return Text(on ? "pause.sound.on" : "pause.sound.off");
}
std::string PauseController::VibrationText(bool on) {
  return Text(on ? "pause.vibration.on" : "pause.vibration.off");
}

void PauseController::awake() { Instance = this; }

// A pop-up that shows takes the back key for itself (it closes on it).
void PauseController::start() {
  engine::Ref<PauseController> self(this);
  _popupToken = PopupController::onShown.add([self](bool shown) {
    if (self) self->_popupShown = shown;
  });
  if (pauseScreen) pauseScreen->setActive(false);
  if (quitButton && !engine::Engine::current().config().canQuit) quitButton->setActive(false);
  showSwitches();
}

// A scene torn down while paused must not leave the next one held.
void PauseController::onDestroy() {
  // The event is static and outlives this component, so the subscription has to be ended here.
  PopupController::onShown.remove(_popupToken);
  if (_paused) release();
  // Cleared only if it still points here: a later controller may have set Instance already.
  if (Instance == this) Instance = nullptr;
}

void PauseController::update() {
  const engine::InputSystem& in = engine::Engine::current().input();
  if (in.pauseKeyPressed()) togglePause();
  if (!in.backPressed()) return;
  // A pop-up only stops the back key from opening the pause; a pause that is already open still
  // closes.
  if (_paused)
    resume();
  else if (!_popupShown)
    pause();
}

bool PauseController::TakesBackKey() {
  return Instance && (Instance->_paused || GameManager::IsPlaying);
}

bool PauseController::PressesHeld() {
  return Instance &&
         (Instance->_paused || Instance->_liftedFrame == engine::Engine::current().frameCount());
}

void PauseController::pause() {
  // A second pause would save the 0 set below as _timeScale, and release() would then leave the
  // game frozen.
  if (_paused || !GameManager::IsPlaying) return;
  _paused = true;
  _timeScale = engine::Time::timeScale();
  engine::Time::setTimeScale(0);
  kit::Moves::setHeld(true);
  showSwitches();
  if (pauseScreen) {
    pauseScreen->setActive(true);
    pauseScreen->transform().setAsLastSibling();
  }
  // A player who pauses may well leave: what the game has stored is written now.
  engine::Engine::current().saveSoon();
  onPause(true);
}

void PauseController::resume() {
  if (!_paused) return;
  release();
  // Keeps PressesHeld() true for the rest of this frame: lifted in frame 120, it holds in 120 and
  // ends in 121.
  _liftedFrame = engine::Engine::current().frameCount();
  if (pauseScreen) pauseScreen->setActive(false);
  onPause(false);
}

// Call this only while paused: otherwise an old _timeScale would overwrite the current one.
void PauseController::release() {
  _paused = false;
  kit::Moves::setHeld(false);
  engine::Time::setTimeScale(_timeScale);
}

void PauseController::togglePause() {
  if (_paused)
    resume();
  else
    pause();
}

void PauseController::toggleSound() {
  PrefsManager::SetSound(!PrefsManager::GetSound());
  showSwitches();
}

void PauseController::toggleVibration() {
  PrefsManager::SetVibration(!PrefsManager::GetVibration());
  showSwitches();
}

void PauseController::quit() { engine::Engine::current().requestQuit(); }

void PauseController::showSwitches() {
  const bool sound = PrefsManager::GetSound(), vibration = PrefsManager::GetVibration();
  if (soundLabel) soundLabel->text = SoundText(sound);
  if (soundSwitch) soundSwitch->color = sound ? onColor : offColor;
  if (vibrationLabel) vibrationLabel->text = VibrationText(vibration);
  if (vibrationSwitch) vibrationSwitch->color = vibration ? onColor : offColor;
}

}  // namespace letterloft
