#include "field/touch_controller.h"

#include "engine/core/static_reset.h"
#include "session/game_manager.h"

namespace letterloft {

TouchController* TouchController::Instance = nullptr;
bool TouchController::TouchEnabled = true;

ENGINE_STATIC_RESET(TouchController) {
  TouchController::Instance = nullptr;
  TouchController::TouchEnabled = true;
}

void TouchController::awake() { Instance = this; }

void TouchController::start() {
  TouchEnabled = true;
  // The handler touches only the static switch, so it may outlive this component.
  if (GameManager::Instance) GameManager::Instance->onNewGame += &TouchController::handleNewGame;
}

void TouchController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace letterloft
