#pragma once
// World-space renderers: filled shapes, font glyphs on quads, and lines. Each draws
// through its object's full world transform (3D rotation and negative scale show), in
// order of `sortingOrder`, then tree order (later in a depth-first walk on top). A
// renderer draws while it is enabled, `visible`, and on an active object.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Renderer : public Component {
 public:
  enum class Kind { Sprite, Glyph, Line };
  int sortingOrder = 0;
  bool visible = true;
  [[nodiscard]] Kind kind() const { return _kind; }

 protected:
  explicit Renderer(Kind kind) : _kind(kind) { setDrawRole(DrawRole::WorldRenderer); }

 private:
  Kind _kind;
};

enum class ShapeKind { Rect, Circle, Triangle, RoundedRect };

// A filled shape of `size` world units (before the transform's scale), centred on the
// object unless `offset` says otherwise. A triangle points up (+y); a circle is the
// ellipse inscribed in `size`.
class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer() : Renderer(Kind::Sprite) {}
  ShapeKind shape = ShapeKind::Rect;
  Vec2 size{1, 1};
  Vec2 offset{};
  Color color = Color::white;
  float cornerRadius = 0.1f;  // RoundedRect, world units before scale
  // The name of a picture from the game's art files drawn on the shape's box instead of
  // the flat shape, tinted by `color` (multiplied); empty: the flat shape. "a|b" lays
  // picture b over a, untinted, in one texture.
  std::string art;
  // World-space bounds (x, y) of the shape's box as the transform places it now.
  [[nodiscard]] Rect bounds() const;
};

// A letter or digit from the bundled font, drawn on a quad `height` world units tall
// (before scale; as wide as the font makes the glyph) centred on the object, that
// follows the object's transform: a wobble in 3D squashes it, a mirrored x mirrors it.
class GlyphRenderer final : public Renderer {
 public:
  GlyphRenderer() : Renderer(Kind::Glyph) {}
  char32_t glyph = U'A';
  float height = 1;
  Color color = Color::black;
  // A ring round the letter, `outline` x the glyph's font size wide (0: none), so that it
  // reads on any background.
  float outline = 0;
  Color outlineColor = Color::black;
  // World-space bounds (x, y) of the glyph quad as the transform places it now.
  [[nodiscard]] Rect bounds() const;
  // Width / height of the glyph's box in the current font (0.6 without one measured).
  [[nodiscard]] float aspect() const;
};

// A polyline through `points` (local space unless `useWorldSpace`), `width` world units
// wide whatever the transform's scale, with mitred joins.
class LineRenderer final : public Renderer {
 public:
  LineRenderer() : Renderer(Kind::Line) {}
  std::vector<Vec3> points;
  float width = 0.05f;
  Color color = Color::white;
  bool useWorldSpace = false;
};


}  // namespace engine
