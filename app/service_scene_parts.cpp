/*
 * Fills the game-services hook with an empty body, adding nothing.
 */
#include "app/scene_hooks.h"

namespace letterloft::scene {

void buildGameServices(const FieldParts&, const UiParts&) {}

}  // namespace letterloft::scene
