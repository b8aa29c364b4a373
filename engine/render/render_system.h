#pragma once
// Turns the scene into a DrawList: the world renderers through the main camera, in
// sorting order then tree order, then the canvases on top (by sorting order, then tree
// order; within a canvas in tree order, later siblings on top). Inactive objects, and
// disabled or invisible components, draw nothing; neither does anything fully
// transparent. Items carry their object's name as `source`.
//
// The list is rebuilt in place: items, vertex arrays and scratch buffers are reused, so
// building every frame allocates nothing once the scene has settled.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class GameObject;
class GlyphRenderer;
class Image;
class LineRenderer;
class Renderer;
class SpriteRenderer;
class Text;
struct Affine2;

class RenderSystem {
 public:
  RenderSystem();
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void build(DrawList& out);

 private:
  struct WorldEntry {
    int order;
    std::uint32_t seq;  // depth-first position, for ties
    Renderer* renderer;
  };

  void collectWorld(const GameObject& o);
  void drawSprite(const SpriteRenderer& s);
  void drawGlyph(const GlyphRenderer& g);
  void drawLine(const LineRenderer& l);
  void drawCanvasTree(const GameObject& o, float alpha);
  void drawImage(const Image& img, const Affine2& m, Color color);
  void drawArt(const std::string& art, const Rect& box, const Affine2& m, Color color,
               const GameObject& source);
  void drawText(const Text& t, const Affine2& m, float pixelsPerUnitY, Color color);
  DrawItem& emitQuad(DrawKind kind, const Vec2 corners[4], Color color, const GameObject& source);
  [[nodiscard]] Vec2 glyphBox(char32_t glyph);
  DrawItem& nextItem(DrawKind kind, const GameObject& source);

  DrawList* _out = nullptr;
  std::size_t _count = 0;  // items of _out used so far this build
  Projection _view;
  std::vector<WorldEntry> _world;
  std::vector<Canvas*> _canvases;
  std::vector<Vec2> _poly, _clip, _points;
  // Glyph boxes at a probe size, per font metrics in use.
  std::unordered_map<char32_t, Vec2> _glyphBoxes;
  const FontMetrics* _glyphFonts = nullptr;
};

}  // namespace engine
