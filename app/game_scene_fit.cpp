/*
 * The two scene hooks here have empty bodies: calling them builds nothing.
 */
#include "app/scene_hooks.h"

namespace letterloft::scene {

void buildScreenFitting(const FieldParts&, UiParts&) {}

void buildDeveloperParts(const FieldParts&, const UiParts&) {}

}  // namespace letterloft::scene
