#include "engine/physics/collider.h"
#include "kit/extension_methods.h"

namespace kit {

namespace {
engine::Vec3 sizeOf(engine::Rect bounds) { return {bounds.w, bounds.h, 0}; }
}  // namespace

// The physics is 2D, so there is no 3D collider to ask between the renderers and the
// 2D colliders.
engine::Vec3 ExtensionMethods::Size(const engine::GameObject& go) {
  if (const auto* sprite = go.getComponent<engine::SpriteRenderer>())
    return sizeOf(sprite->bounds());
  if (const auto* glyph = go.getComponent<engine::GlyphRenderer>()) return sizeOf(glyph->bounds());
  if (const auto* collider = go.getComponent<engine::Collider>()) return sizeOf(collider->bounds());
  const engine::Transform& t = go.transform();
  return t.TransformPoint({1, 1, 1}) - t.TransformPoint({0, 0, 0});
}

}  // namespace kit
