#pragma once
// What one frame draws, in window pixels (origin top-left, y down), already in draw
// order: the engine builds it from the scene, a back-end rasterises it. The null back-end
// keeps the last list so tests can read what would have been drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DrawVertex {
  Vec2 pos;      // window pixels
  Color color;   // multiplied with the texture (or used alone)
  Vec2 uv;       // texture coordinates in [0, 1]; ignored for untextured batches
  bool operator==(const DrawVertex&) const = default;
};

enum class DrawKind : std::uint8_t {
  Triangles,  // untextured coloured triangles (sprites, images, lines, bars)
  Glyph,      // one font glyph mapped on a quad of 4 vertices (tl, tr, br, bl)
  Text,       // a run of text mapped on a quad of 4 vertices (tl, tr, br, bl)
  Art,        // a picture from the game's art files mapped on a quad (tl, tr, br, bl)
};
// Glyph and Text quads: the corners are where the corners of the box that
// FontMetrics::measure gives for the text (the glyph alone, UTF-8) at `pixelSize` land
// on screen. The back-end maps the whole rasterised text onto that quad, so any
// projection of the box (turned, squashed, mirrored by swapped corners) shows.

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct DrawItem {
  DrawKind kind = DrawKind::Triangles;
  std::vector<DrawVertex> vertices;  // Triangles: 3 per triangle; Glyph/Text: 4 corners
  char32_t glyph = 0;                // Glyph
  std::string text;                  // Text, UTF-8
  // Glyph/Text: font size (em) in window pixels the quad was laid out for, scale included;
  // picks the rasterising size (0: the length of the quad's left edge is used).
  float pixelSize = 0;
  TextAlign align = TextAlign::Center;  // Text: where shorter lines of several sit in the box
  // Glyph, and Text of one line: a ring of `outlineColor` round the letters, `outline` x the
  // font size wide (0: none); the quad stays the letters' box, the ring spills over it.
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
  // Art: the picture's name (its file without the extension); the vertex colour tints it.
  std::string art;
  // Debug name of the object that made the item (tests look items up by it).
  std::string source;
  // Every field counts: a back-end that skips a frame equal to the last one drawn relies
  // on it (a new field must take part in the comparison as well).
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  Color clearColor{0, 0, 0, 1};
  // A picture (DrawItem::art) stretched over the viewport on top of the clear colour;
  // empty: none.
  std::string clearArt;
  // The game picture inside the window (bars outside it are black).
  Rect viewport;  // window pixels, x,y = top-left corner here
  // Lens distortion, as an intensity in [-100, 100] (0 = none), of `lensArea` (window
  // pixels, x,y = top-left corner; empty: the whole viewport).
  float lensDistortion = 0;
  Rect lensArea;
  std::vector<DrawItem> items;
  // items[0, worldItems) are the world as the camera sees it; a back-end clips them to
  // `worldViewport` (window pixels, x,y = top-left corner: the camera's part of the
  // picture, smaller than it when the camera leaves a band to the interface). The
  // interface items after them cover the whole picture. An empty worldViewport clips
  // nothing beyond `viewport`.
  Rect worldViewport;
  std::size_t worldItems = 0;
  void clear() { items.clear(); lensDistortion = 0; worldItems = 0; }
  // Equal lists draw the same picture (floats compare by value: a NaN never matches).
  // A new field must also join SdlRenderer::showsSameAs.
  bool operator==(const DrawList&) const = default;
};

// Measures text the way the back-end will draw it (for layout and for the null back-end).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Width and height in pixels of `utf8` drawn at `pixelSize`.
  [[nodiscard]] virtual Vec2 measure(const std::string& utf8, float pixelSize) const = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Window size in pixels (the screen, on a phone).
  [[nodiscard]] virtual Vec2 windowSize() const = 0;
  virtual void draw(const DrawList& list) = 0;
};

}  // namespace engine
