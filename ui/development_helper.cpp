/*
 * Keeps GameConfig::Mode, the stored game mode and the toggle in step. awake applies the stored
 * choice, start then listens for changes, and both go through handleToggleChanged.
 */
#include "ui/development_helper.h"

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/static_reset.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"

namespace letterloft {

bool DevelopmentHelper::DeveloperMode = false;

ENGINE_STATIC_RESET(DevelopmentHelper) { DevelopmentHelper::DeveloperMode = false; }

void DevelopmentHelper::awake() {
  const bool endless = engine::Prefs::GetInt(PrefsManager::kGameMode, 0) == 1;
  if (mode) mode->setIsOn(endless);
  // Called directly because the toggle's listener is added only in start; without a toggle the
  // stored value is used as it is.
  handleToggleChanged(mode ? mode->isOn() : endless);
}

void DevelopmentHelper::start() {
  if (!mode) return;
  engine::Ref<DevelopmentHelper> self(this);
  mode->onValueChanged.add([self](bool on) {
    // The Ref tests false once the component is gone, so a late toggle change does nothing.
    if (self) self->handleToggleChanged(on);
  });
}

void DevelopmentHelper::handleToggleChanged(bool b) {
  GameConfig::Mode = b ? GameType::Endless : GameType::Normal;
  engine::Prefs::SetInt(PrefsManager::kGameMode, b ? 1 : 0);
}

void DevelopmentHelper::findWord() {
  if (!GameManager::Instance) {
    engine::Debug::LogWarning("DevelopmentHelper.findWord: no game session to win");
    return;
  }
  GameManager::Instance->gameWin();
}

}  // namespace letterloft
