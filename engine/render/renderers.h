#pragma once
// World-space renderers: filled shapes, font glyphs on quads, and lines. Each draws
// through its object's full world transform (3D rotation and negative scale show), in
// order of `sortingOrder`, then tree order.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ShapeKind { Rect, Circle, Triangle, RoundedRect };

// A filled shape of `size` world units (before the transform's scale), centred on the
// object unless `offset` says otherwise.
class SpriteRenderer final : public Component {
 public:
  ShapeKind shape = ShapeKind::Rect;
  Vec2 size{1, 1};
  Vec2 offset{};
  Color color = Color::white;
  float cornerRadius = 0.1f;  // RoundedRect, world units
  int sortingOrder = 0;
  bool visible = true;
  // World-space bounds of the drawn shape.
  [[nodiscard]] Rect bounds() const;
};

// A letter or digit from the bundled font, drawn on a quad `height` world units tall
// that follows the object's transform (a wobble in 3D or a mirrored x shows).
class GlyphRenderer final : public Component {
 public:
  char32_t glyph = U'A';
  float height = 1;
  Color color = Color::black;
  int sortingOrder = 0;
  bool visible = true;
  [[nodiscard]] Rect bounds() const;
};

// A polyline through `points` (local space unless `useWorldSpace`), `width` world units.
class LineRenderer final : public Component {
 public:
  std::vector<Vec3> points;
  float width = 0.05f;
  Color color = Color::white;
  bool useWorldSpace = false;
  int sortingOrder = 0;
  bool visible = true;
};

}  // namespace engine
