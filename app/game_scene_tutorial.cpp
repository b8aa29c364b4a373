/*
 * Puts a TutorialController on a game object of its own; neither parameter is read.
 */
#include "app/scene_hooks.h"
#include "engine/core/game_object.h"
#include "tutorial/tutorial_controller.h"

namespace letterloft::scene {

void buildTutorials(const FieldParts&, const UiParts&) {
  engine::createGameObject("TutorialController").addComponent<TutorialController>();
}

}  // namespace letterloft::scene
