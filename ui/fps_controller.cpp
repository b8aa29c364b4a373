/*
 * Hands the fixed rate to the application as its target.
 */
#include "ui/fps_controller.h"

#include "engine/platform/screen.h"

namespace letterloft {

void FPSController::switchToHigh() { engine::Application::setTargetFrameRate(kHighFrameRate); }

}  // namespace letterloft
