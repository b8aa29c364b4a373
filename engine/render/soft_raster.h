#pragma once
// Drawing straight into a window surface of 32-bit 0x??RRGGBB pixels, for what SDL's
// software renderer draws slowly: a blended picture copied upright (SDL blends every pixel
// of its box; here the see-through pixels are skipped and the opaque ones copied), a
// picture mapped on a turned or scaled quad (a wobbling glyph, a label; SDL maps each
// pixel through its generic blender), and one-colour triangles and rectangles blended
// over what is there (SDL fills a blended triangle into a scratch surface of its own, made
// and freed per triangle). Coverage follows SDL's rules, so a shape covers the pixels it
// would have covered through SDL. No SDL here: the caller hands the surface's pixels over.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/lens_distortion_mesh.h"

namespace engine::soft {

// Straight (not premultiplied) 8-bit colour.
struct Rgba {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba&) const = default;
};

// The pixels drawn into: `pitch` pixels per row. Only [x0, x1) x [y0, y1) is drawn.
struct Target {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Draws anywhere in the pixels, or only where (x, y, w, h) meets them.
  void clipToAll() { x0 = y0 = 0, x1 = width, y1 = height; }
  void clipTo(int x, int y, int w, int h);
};

// One output pixel of a resampling along an axis: the first source pixel it takes and the
// weights of the ones from there. Shrinking averages the source pixels under each output
// pixel (by the part of each it covers); growing blends the two nearest.
struct Tap {
  int first = 0;
  std::vector<float> weights;
};
[[nodiscard]] std::vector<Tap> resampleTaps(int from, int to);

// A straight-alpha 0xAARRGGBB pixel premultiplied, as Picture holds it.
[[nodiscard]] std::uint32_t premultiply(std::uint32_t argb);

// A picture as premultiplied 0xAARRGGBB pixels, with the runs of each row that are not
// fully transparent (and whether each is fully opaque). A large picture of one colour at
// many opacities (a glow) keeps one byte a pixel, its opacity, and the colour at each.
class Picture {
 public:
  // From straight-alpha 0xAARRGGBB pixels, `pitch` pixels per row.
  Picture(const std::uint32_t* argb, int width, int height, int pitch);
  // Takes over `width` x `height` pixels (no padding) that are already premultiplied, as
  // pixels without transparency are: a picture as large as the window is not copied.
  Picture(std::vector<std::uint32_t>&& premultiplied, int width, int height);
  // A shaded picture: each pixel's opacity (`width` x `height`, no padding) and the
  // premultiplied pixel at each of the 256 opacities.
  Picture(std::vector<std::uint8_t>&& opacity, std::vector<std::uint32_t>&& shades, int width, int height);
  // This picture averaged down (or blended up) to `width` x `height`: what a quad that shows
  // it smaller maps, instead of skipping texels.
  [[nodiscard]] Picture resized(int width, int height) const;
  [[nodiscard]] int width() const { return _width; }
  [[nodiscard]] int height() const { return _height; }
  // Row y's pixels; for a picture kept shaded, `scratch` receives the pixels of the row's
  // runs (the others are left as they are) and is what is returned.
  [[nodiscard]] const std::uint32_t* rowPixels(int y, std::vector<std::uint32_t>& scratch) const;
  [[nodiscard]] std::uint32_t at(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    return _shades.empty() ? _pixels[i] : _shades[_opacity[i]];
  }
  // Whether it is kept as opacities and the colour at each (one byte a pixel).
  [[nodiscard]] bool shaded() const { return !_shades.empty(); }
  struct Run {
    int x = 0, length = 0;
    bool opaque = false;
  };
  [[nodiscard]] const Run* rowBegin(int y) const {
    return _runs.data() + _rowRuns[static_cast<std::size_t>(y)];
  }
  [[nodiscard]] const Run* rowEnd(int y) const {
    return _runs.data() + _rowRuns[static_cast<std::size_t>(y) + 1];
  }
  [[nodiscard]] std::size_t bytes() const;
  // The smallest box [inkLeft, inkRight) x [inkTop, inkBottom) that holds every pixel that
  // is not fully transparent (empty: all zero).
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;

 private:
  Picture() = default;
  void index();  // runs and ink box from the pixels' opacities
  void shadeIfOneColour();  // _pixels as _opacity and _shades when that holds them all
  int _width = 0, _height = 0;
  std::vector<std::uint32_t> _pixels;  // empty when shaded
  std::vector<std::uint8_t> _opacity;  // shaded: each pixel's alpha
  std::vector<std::uint32_t> _shades;  // shaded: the pixel of each alpha (256)
  std::vector<Run> _runs;
  std::vector<std::uint32_t> _rowRuns;  // the runs of row y: [_rowRuns[y], _rowRuns[y + 1])
};

// The picture with its top-left pixel at (x, y), its opacity times alpha / 255.
void copy(Target& target, const Picture& picture, int x, int y, std::uint8_t alpha);

// A picture one pixel wide copied across `width` columns from (x, y): each row is its one
// pixel repeated, as `copy` draws the picture it stands for.
void copyAcross(Target& target, const Picture& column, int x, int y, int width, std::uint8_t alpha);

// The picture mapped on the parallelogram of corners tl, tr, br, bl (in target pixels; any
// turn, scale or mirror), its colours multiplied by `tint`: at every pixel whose centre
// lies inside, the texel under that centre (as SDL samples). False, drawing nothing, when
// the corners are not a parallelogram.
bool mapOnQuad(Target& target, const Picture& picture, const Vec2 corners[4], Rgba tint);

// A triangle of corners on whole pixels, covering the pixels whose centres lie inside it
// (and on its top and left edges), blended over the target.
void fillTriangle(Target& target, const int xs[3], const int ys[3], Rgba color);

// The pixels [x, x + w) x [y, y + h), blended over the target (copied when opaque).
void fillRect(Target& target, int x, int y, int w, int h, Rgba color);

// The area [x, x + w) x [y, y + h) of the target seen through the lens: each pixel takes
// the pixel of the area (as it was) that `lens` says it comes from. Warped in place:
// `scratch` holds the few rows copied aside on the way, between calls.
void warp(Target& target, int x, int y, int w, int h, const LensWarp& lens,
          std::vector<std::uint32_t>& scratch);

}  // namespace engine::soft
