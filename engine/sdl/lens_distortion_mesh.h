#pragma once
// The grid mesh through which the lens-distortion pass draws the finished frame. The
// grid's positions are regular over the picture; its texture coordinates are displaced,
// so the picture is warped: a positive intensity magnifies the middle (barrel, "bulges
// out"), a negative one shrinks it (pincushion). Corners and edges never sample outside
// the picture, so no border shows.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct LensDistortionMesh {
  std::vector<DrawVertex> vertices;  // (cells + 1)^2, row by row from the top-left
  std::vector<int> indices;          // 6 per cell (two triangles)
};

// Strength of the radial term at intensity 100. Kept below 1/3 so the warp stays
// monotonic (no fold-over) at either extreme.
inline constexpr float kLensStrength = 0.3f;

// The warp at one intensity and aspect, for evaluating it at many points.
struct LensWarp {
  float k = 0;       // the radial term
  float a2 = 1;      // aspect squared
  float spread = 1;  // 1 / the largest sampled coordinate, so the warp stays inside
  // `intensity` in [-100, 100] (clamped); `aspect` = width / height.
  [[nodiscard]] static LensWarp of(float intensity, float aspect);
  // Along one row y the point x comes from factor x (x, y), factor = c0 + c1 x^2: the
  // squared distance from the centre in height units (1 at the corners) is
  // (a2 x^2 + y^2) / (a2 + 1), and factor = (1 + k distance) x spread.
  struct Row {
    float c0, c1;
    [[nodiscard]] float factor(float x) const { return c0 + c1 * x * x; }
  };
  [[nodiscard]] Row row(float y) const {
    const float inv = 1 / (a2 + 1);
    return {(1 + k * y * y * inv) * spread, k * a2 * inv * spread};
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
