/*
 * Writes one colour into a shared material and shows it on this object's own renderer at once.
 */
#include "kit/set_color.h"

#include "engine/core/game_object.h"
#include "kit/shared_material_renderer.h"

namespace kit {

void SetColor::start() {
  auto* renderer = getComponent<SharedMaterialRenderer>();
  if (!renderer || !renderer->sharedMaterial) return;
  renderer->sharedMaterial->color = color;
  renderer->apply();
}

}  // namespace kit
