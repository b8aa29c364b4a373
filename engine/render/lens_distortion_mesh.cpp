/*
 * Turns an intensity into one bump height k, then builds a grid whose positions stay regular while
 * each vertex's texture coordinate goes through that warp.
 */
#include "engine/render/lens_distortion_mesh.h"

#include <algorithm>

namespace engine {

LensWarp LensWarp::of(float intensity, float /*aspect*/) {
  LensWarp w;
  const float t = std::clamp(intensity, -100.0f, 100.0f) / 100.0f;
  // Intensity 100 gives k = 0.3, -100 gives -0.15.
  w.k = kLensStrength * (t < 0 ? t / 2 : t);
  return w;
}

Vec2 lensSourcePoint(Vec2 p, float intensity, float aspect) {
  const LensWarp w = LensWarp::of(intensity, aspect);
  return w.k == 0 ? p : w.source(p);
}

LensDistortionMesh buildLensDistortionMesh(Rect area, Vec2 textureSize, float intensity,
                                           int cells) {
  LensDistortionMesh mesh;
  // At least one cell, since the grid steps below divide by it.
  cells = std::max(1, cells);
  const int side = cells + 1;
  const float aspect = area.h > 0 ? area.w / area.h : 1;
  const LensWarp warp = LensWarp::of(intensity, aspect);
  mesh.vertices.reserve(static_cast<std::size_t>(side * side));
  for (int row = 0; row < side; ++row) {
    for (int col = 0; col < side; ++col) {
      const Vec2 p{2.0f * col / cells - 1, 2.0f * row / cells - 1};
      // With k = 0.3, p = (-0.5, 0) has factor 0.775 and samples from x = -0.3875.
      const Vec2 s = warp.k == 0 ? p : warp.source(p);
      const Vec2 pos{area.x + (p.x + 1) / 2 * area.w, area.y + (p.y + 1) / 2 * area.h};
      const Vec2 src{area.x + (s.x + 1) / 2 * area.w, area.y + (s.y + 1) / 2 * area.h};
      // Dividing window pixels by the texture size assumes both share an origin and scale; neither
      // size may be 0.
      mesh.vertices.push_back({pos, Color::white, {src.x / textureSize.x, src.y / textureSize.y}});
    }
  }
  mesh.indices.reserve(static_cast<std::size_t>(cells * cells * 6));
  for (int row = 0; row < cells; ++row) {
    for (int col = 0; col < cells; ++col) {
      // Both triangles share the tl-br diagonal and wind the same way.
      const int tl = row * side + col, tr = tl + 1, bl = tl + side, br = bl + 1;
      mesh.indices.insert(mesh.indices.end(), {tl, tr, br, tl, br, bl});
    }
  }
  return mesh;
}

}  // namespace engine
