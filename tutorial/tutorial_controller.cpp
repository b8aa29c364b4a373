#include "tutorial/tutorial_controller.h"

#include "engine/core/static_reset.h"

namespace letterloft {

TutorialController* TutorialController::Instance = nullptr;

ENGINE_STATIC_RESET(TutorialController) { TutorialController::Instance = nullptr; }

void TutorialController::awake() { Instance = this; }

void TutorialController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace letterloft
