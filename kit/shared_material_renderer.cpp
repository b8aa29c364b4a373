/*
 * Pushes a shared material's colour into the sprite and glyph renderers on the same object,
 * skipping whichever is absent.
 */
#include "kit/shared_material_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/renderers.h"

namespace kit {

void SharedMaterialRenderer::apply() const {
  if (!sharedMaterial) return;
  if (auto* s = getComponent<engine::SpriteRenderer>()) s->color = sharedMaterial->color;
  if (auto* g = getComponent<engine::GlyphRenderer>()) g->color = sharedMaterial->color;
}

}  // namespace kit
