/*
 * Hands each fixed scene name to the scene manager, which does the switching.
 */
#include "ui/scene_controller.h"

#include "engine/core/scene.h"

namespace letterloft {

void SceneController::OpenMenu() { engine::SceneManager::LoadScene(kMenuScene); }

void SceneController::OpenGame() { engine::SceneManager::LoadScene(kGameScene); }

}  // namespace letterloft
