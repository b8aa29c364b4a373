#pragma once
// Geometry for the render system: convex outlines of the shapes, fills cut out of them,
// and the triangles that a DrawList carries. Outlines are counter-clockwise (y up) in an
// object's local units; triangles come out in window pixels. Output vectors are reused
// by the caller, so a frame allocates nothing once they have grown.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

// A local point (z = 0) through an object's world transform, z dropped, then through a
// camera's projection to window pixels. Orthographic, so the whole mapping is affine.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] static Affine2 of(const Mat4& world, const Projection& view);
  [[nodiscard]] Vec2 apply(Vec2 p) const {
    return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty};
  }
  // False (and `out` untouched) when the mapping squashes the plane flat.
  [[nodiscard]] bool inverse(Affine2& out) const;
};

namespace shape_mesh {

// Segments of a polygon standing in for a circle `radiusPixels` on screen, so that it
// strays from the true circle by at most a quarter pixel (12 to 128).
[[nodiscard]] int circleSegments(float radiusPixels);

void rectOutline(Rect r, std::vector<Vec2>& out);
// The triangle inscribed in `r`, pointing up.
void triangleOutline(Rect r, std::vector<Vec2>& out);
void ellipseOutline(Rect r, int segments, std::vector<Vec2>& out);
// `radius` is clamped to half the shorter side; `cornerSegments` per quarter turn.
void roundedRectOutline(Rect r, float radius, int cornerSegments, std::vector<Vec2>& out);

// The part of a convex polygon where dot(p, normal) <= limit (Sutherland-Hodgman).
void clipHalfPlane(const std::vector<Vec2>& in, Vec2 normal, float limit, std::vector<Vec2>& out);

// Appends a convex polygon's triangles (a fan from its first point), mapped by `m`.
void fan(const std::vector<Vec2>& poly, const Affine2& m, Color color,
         std::vector<DrawVertex>& out);

// Appends the part of a convex polygon around `box`'s centre that a hand sweeps from
// `startAngle` (radians, counter-clockwise from +x) through `sweep` radians, clockwise
// when asked. Angles are taken in `box` stretched to a square, so an eighth of a turn
// from the top reaches the top-right corner of any box.
void radialFan(const std::vector<Vec2>& poly, Rect box, float startAngle, float sweep,
               bool clockwise, const Affine2& m, Color color, std::vector<DrawVertex>& out);

// Appends a polyline through window points, `width` pixels wide, with mitred joins
// (mitres limited to twice the half width). Repeated points are skipped.
void polyline(const std::vector<Vec2>& points, float width, Color color,
              std::vector<DrawVertex>& out);

}  // namespace shape_mesh

}  // namespace engine
