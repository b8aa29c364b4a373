#include "ui/back_button_controller.h"

#include "engine/loop/engine.h"
#include "engine/core/static_reset.h"
#include "engine/input/input_system.h"

namespace letterloft {

BackButtonController* BackButtonController::instance = nullptr;

ENGINE_STATIC_RESET(BackButtonController) { BackButtonController::instance = nullptr; }

void BackButtonController::awake() { instance = this; }

void BackButtonController::onDestroy() {
  // A controller that woke later may own the pointer by now, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void BackButtonController::update() {
  if (engine::Engine::current().input().backPressed()) backClicked();
}

// A copy runs: the action may hand the back key on (assign onBackClicked) as it runs.
void BackButtonController::backClicked() {
  if (!onBackClicked) return;
  const OnBackClicked action = onBackClicked;
  action();
}

void BackButtonController::setDefaultAction() {}

}  // namespace letterloft
