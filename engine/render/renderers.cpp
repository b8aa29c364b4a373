/*
 * Works out where sprites and glyphs lie in the world by sending their local box through the
 * object's current transform. Nothing is cached, so each call reflects the transform and font of
 * that moment.
 */
#include "engine/render/renderers.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/loop/engine.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace {

constexpr float kProbePixels = 64;  // size at which glyph boxes are measured
constexpr float kFallbackAspect = 0.6f;

Rect worldBounds(const Transform& t, Rect box) {
  const Mat4& m = t.localToWorldMatrix();
  // All four corners are needed because a rotation changes which ones are outermost: a 1 x 1 box
  // turned by 45 degrees has bounds about 1.41 wide and high.
  const Vec3 corners[4] = {m.transformPoint({box.x, box.y, 0}),
                           m.transformPoint({box.x + box.w, box.y, 0}),
                           m.transformPoint({box.x + box.w, box.y + box.h, 0}),
                           m.transformPoint({box.x, box.y + box.h, 0})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec3& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Rect SpriteRenderer::bounds() const {
  return worldBounds(transform(), {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y});
}

float GlyphRenderer::aspect() const {
  // Lets bounds be asked for before an engine, and so a font, exists.
  if (!Engine::exists()) return kFallbackAspect;
  const Vec2 box = Engine::current().fonts().measure(EncodeUtf8(glyph), kProbePixels);
  return box.y > 0 ? box.x / box.y : kFallbackAspect;
}

Rect GlyphRenderer::bounds() const {
  const float w = height * aspect();
  return worldBounds(transform(), {-w / 2, -height / 2, w, height});
}

}  // namespace engine
