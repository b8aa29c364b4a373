#include "powerups/power_up_controller.h"

#include "engine/core/static_reset.h"

namespace letterloft {

PowerUpController* PowerUpController::Instance = nullptr;

ENGINE_STATIC_RESET(PowerUpController) { PowerUpController::Instance = nullptr; }

void PowerUpController::awake() { Instance = this; }

void PowerUpController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace letterloft
