#pragma once
// The grid mesh through which the lens-distortion pass draws the finished frame. The
// grid's positions are regular over the warped area; its texture coordinates are
// displaced, so the picture is warped: a positive intensity magnifies the middle (barrel,
// "bulges out"), a negative one shrinks it (pincushion). The displacement fades to
// nothing at the area's edges, so the warped area meets the picture round it without a
// seam, and nothing samples outside the area.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct LensDistortionMesh {
  std::vector<DrawVertex> vertices;  // (cells + 1)^2, row by row from the top-left
  std::vector<int> indices;          // 6 per cell (two triangles)
};

// Strength of the bulge at intensity 100: the middle is magnified 1 / (1 - 0.3) times.
// Pincushion is held to half of it, which keeps the warp monotonic (no fold-over).
inline constexpr float kLensStrength = 0.3f;

// The warp at one intensity, for evaluating it at many points. A point p of the area
// ([-1, 1] on each axis) comes from p (1 - k (1 - x^2) (1 - y^2)): the bump is 1 in the
// middle and 0 along every edge, where the picture stays put.
struct LensWarp {
  float k = 0;  // the bump's height
  // `intensity` in [-100, 100] (clamped); `aspect` (width / height) is not needed by the
  // edge-fading warp and kept for the callers' sake.
  [[nodiscard]] static LensWarp of(float intensity, float aspect);
  // Along one row y the point x comes from factor x (x, y), factor = c0 + c1 x^2.
  struct Row {
    float c0, c1;
    [[nodiscard]] float factor(float x) const { return c0 + c1 * x * x; }
  };
  [[nodiscard]] Row row(float y) const {
    const float edge = k * (1 - y * y);
    return {1 - edge, edge};
  }
  [[nodiscard]] Vec2 source(Vec2 p) const {
    const float factor = row(p.y).factor(p.x);
    return {p.x * factor, p.y * factor};
  }
};

// Where the picture point shown at `p` comes from. Both in the picture's own coordinates:
// [-1, 1] on each axis, centre 0. `aspect` = width / height keeps the warp circular.
// `intensity` in [-100, 100] (clamped).
[[nodiscard]] Vec2 lensSourcePoint(Vec2 p, float intensity, float aspect);

// A grid of `cells` x `cells` over `area` (window pixels, x,y = top-left), sampling the
// same area of a texture `textureSize` pixels large.
[[nodiscard]] LensDistortionMesh buildLensDistortionMesh(Rect area, Vec2 textureSize,
                                                         float intensity, int cells);

}  // namespace engine
