/*
 * Builds the 2D geometry for drawing: convex outlines are made in local units, can be cut by
 * half-planes, and become triangles in window pixels through an Affine2. fan and radialFan map the
 * points themselves, while polyline expects points already in window pixels. The outline makers
 * and the clipper replace what their output vector held, whereas the triangle makers append to it.
 */
#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2 * kPi;

float cross2(Vec2 p, Vec2 q) { return p.x * q.y - p.y * q.x; }
float dot2(Vec2 p, Vec2 q) { return p.x * q.x + p.y * q.y; }

Vec2 normalized(Vec2 v) {
  const float len = v.magnitude();
  return len > 0 ? v / len : Vec2{};
}

void triangle(std::vector<DrawVertex>& out, Vec2 p, Vec2 q, Vec2 r, Color color) {
  out.push_back({p, color, {}});
  out.push_back({q, color, {}});
  out.push_back({r, color, {}});
}

// Where the ray from the origin along `dir` crosses the segment p-q.
Vec2 rayHit(Vec2 dir, Vec2 p, Vec2 q) {
  const Vec2 e = q - p;
  const float den = cross2(dir, e);
  // A segment parallel to the ray, or one of no length, gives p itself. The clamp keeps the hit on
  // the segment when rounding would push it just past an end.
  const float s = den == 0 ? 0 : std::clamp(-cross2(dir, p) / den, 0.0f, 1.0f);
  return p + e * s;
}

float wrapAngle(float a) {
  a = std::fmod(a, kTau);
  return a < 0 ? a + kTau : a;
}

}  // namespace

Affine2 Affine2::of(const Mat4& w, const Projection& view) {
  const float k = view.pixelsPerUnit;
  const Vec2 c = view.pixelRect.center();
  Affine2 m;
  m.a = w.m[0] * k;
  m.b = w.m[4] * k;
  m.tx = c.x + (w.m[12] - view.eye.x) * k;
  // World y points up and window y points down, so the whole y row is negated. At 100 pixels per
  // unit, a point 1 unit above the eye lands 100 pixels above the centre of the view.
  m.c = -w.m[1] * k;
  m.d = -w.m[5] * k;
  m.ty = c.y - (w.m[13] - view.eye.y) * k;
  return m;
}

bool Affine2::inverse(Affine2& out) const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
  const float inv = 1 / det;
  // out must be a different object from this one, because its fields are written while this one's
  // are still being read.
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.b * ty);
  out.ty = -(out.c * tx + out.d * ty);
  return true;
}

namespace shape_mesh {

int circleSegments(float radiusPixels) {
  if (!(radiusPixels > 0.5f)) return 12;
  // A chord spanning twice the angle step strays radius * (1 - cos(step)) from its arc; setting
  // that to 0.25 gives step, and a full turn holds pi / step chords. A radius of 50 gives
  // acos(0.995), about 0.1, and so 32 segments.
  const float step = std::acos(std::max(-1.0f, 1 - 0.25f / radiusPixels));
  return std::clamp(static_cast<int>(std::ceil(kPi / step)), 12, 128);
}

void rectOutline(Rect r, std::vector<Vec2>& out) {
  out.clear();
  out.push_back({r.x, r.y});
  out.push_back({r.x + r.w, r.y});
  out.push_back({r.x + r.w, r.y + r.h});
  out.push_back({r.x, r.y + r.h});
}

void triangleOutline(Rect r, std::vector<Vec2>& out) {
  out.clear();
  out.push_back({r.x, r.y});
  out.push_back({r.x + r.w, r.y});
  out.push_back({r.x + r.w / 2, r.y + r.h});
}

void ellipseOutline(Rect r, int segments, std::vector<Vec2>& out) {
  out.resize(static_cast<std::size_t>(std::max(segments, 3)));
  const Vec2 c = r.center();
  // Turning a unit vector step by step: one sine and cosine instead of one per point.
  const float step = kTau / static_cast<float>(out.size());
  const float cs = std::cos(step), sn = std::sin(step);
  float x = 1, y = 0;
  for (Vec2& p : out) {
    p = {c.x + x * r.w / 2, c.y + y * r.h / 2};
    const float nx = x * cs - y * sn;
    y = x * sn + y * cs;
    x = nx;
  }
}

void roundedRectOutline(Rect r, float radius, int cornerSegments, std::vector<Vec2>& out) {
  radius = std::min(radius, std::min(std::fabs(r.w), std::fabs(r.h)) / 2);
  if (!(radius > 0) || cornerSegments < 1) {
    rectOutline(r, out);
    return;
  }
  out.clear();
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  // Starts at the bottom-right corner, facing down, and turns a quarter further for each corner.
  // The straight sides need no points of their own: they join the last point of one arc to the
  // first of the next.
  for (int corner = 0; corner < 4; ++corner) {
    const float from = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
    for (int i = 0; i <= cornerSegments; ++i) {
      const float t = from + (kPi / 2) * static_cast<float>(i) / static_cast<float>(cornerSegments);
      out.push_back(
          {centres[corner].x + std::cos(t) * radius, centres[corner].y + std::sin(t) * radius});
    }
  }
}

void clipHalfPlane(const std::vector<Vec2>& in, Vec2 normal, float limit, std::vector<Vec2>& out) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = in[i], q = in[(i + 1) % n];
    const float dp = dot2(p, normal) - limit, dq = dot2(q, normal) - limit;
    if (dp <= 0) out.push_back(p);
    // Adds the crossing point only when the ends lie strictly on opposite sides, so a vertex
    // exactly on the limit is not added twice. With dp = -1 and dq = 3 the cut falls a quarter of
    // the way from p to q.
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
  }
}

void fan(const std::vector<Vec2>& poly, const Affine2& m, Color color,
         std::vector<DrawVertex>& out) {
  if (poly.size() < 3) return;
  const std::size_t base = out.size();
  out.resize(base + 3 * (poly.size() - 2));
  // Taken after the resize, which may have moved the storage.
  DrawVertex* v = out.data() + base;
  const Vec2 first = m.apply(poly[0]);
  Vec2 prev = m.apply(poly[1]);
  for (std::size_t i = 2; i < poly.size(); ++i) {
    const Vec2 next = m.apply(poly[i]);
    *v++ = {first, color, {}};
    *v++ = {prev, color, {}};
    *v++ = {next, color, {}};
    prev = next;
  }
}

void radialFan(const std::vector<Vec2>& poly, Rect box, float startAngle, float sweep,
               bool clockwise, const Affine2& m, Color color, std::vector<DrawVertex>& out) {
  const std::size_t n = poly.size();
  if (n < 3 || !(sweep > 0) || box.w == 0 || box.h == 0) return;
  if (sweep >= kTau - 1e-5f) {
    fan(poly, m, color, out);
    return;
  }
  // Work in the box stretched to the square [-1, 1]^2 around its centre.
  const Vec2 c = box.center(), half{box.w / 2, box.h / 2};
  auto toSquare = [&](Vec2 p) { return Vec2{(p.x - c.x) / half.x, (p.y - c.y) / half.y}; };
  auto toWindow = [&](Vec2 q) { return m.apply({c.x + q.x * half.x, c.y + q.y * half.y}); };
  // Clockwise sweeps read the outline backwards, so that in either direction the hand meets the
  // vertices in order of growing swept angle.
  auto vertex = [&](std::size_t i) { return toSquare(poly[clockwise ? (n - i) % n : i]); };
  auto swept = [&](Vec2 q) {
    const float a = std::atan2(q.y, q.x);
    return wrapAngle(clockwise ? startAngle - a : a - startAngle);
  };
  auto direction = [&](float s) {
    const float a = clockwise ? startAngle - s : startAngle + s;
    return Vec2{std::cos(a), std::sin(a)};
  };
  std::size_t first = 0;  // the vertex the hand reaches first
  for (std::size_t i = 1; i < n; ++i)
    if (swept(vertex(i)) < swept(vertex(first))) first = i;

  const Vec2 centre = toWindow({0, 0});
  Vec2 prevVertex = vertex((first + n - 1) % n);
  Vec2 prev = rayHit(direction(0), prevVertex, vertex(first));
  for (std::size_t k = 0; k <= n; ++k) {
    const Vec2 v = vertex((first + k) % n);
    // Whole triangles are emitted until a vertex lies at or past the sweep, then one is cut off
    // where the hand stops. A clockwise quarter turn from the top of a square gives two: top
    // middle to top-right corner, then on to the middle of the right side. At k == n the walk is
    // back at the first vertex, whose small swept angle would not end the loop by itself.
    if (k == n || swept(v) >= sweep) {
      triangle(out, centre, toWindow(prev), toWindow(rayHit(direction(sweep), prevVertex, v)),
               color);
      return;
    }
    triangle(out, centre, toWindow(prev), toWindow(v), color);
    prev = prevVertex = v;
  }
}

void polyline(const std::vector<Vec2>& points, float width, Color color,
              std::vector<DrawVertex>& out) {
  if (!(width > 0) || points.size() < 2) return;
  const float hw = width / 2;
  // Indices of the points that differ from the previous kept one.
  auto nextDistinct = [&](std::size_t i) {
    std::size_t j = i + 1;
    while (j < points.size() && (points[j] - points[i]).sqrMagnitude() < 1e-8f) ++j;
    return j;
  };
  auto normalOf = [](Vec2 p, Vec2 q) {
    const Vec2 d = normalized(q - p);
    return Vec2{-d.y, d.x};
  };
  std::size_t i = 0, j = nextDistinct(0);
  if (j >= points.size()) return;
  Vec2 n = normalOf(points[i], points[j]);
  Vec2 offset = n * hw;
  while (j < points.size()) {
    const std::size_t k = nextDistinct(j);
    Vec2 nextOffset = n * hw;
    Vec2 nextN = n;
    if (k < points.size()) {
      nextN = normalOf(points[j], points[k]);
      const Vec2 mitre = normalized(n + nextN);
      // The mitre grows as 1 / cosHalf: a right-angled turn gives about 1.41 half widths, and the
      // floor of 0.5 stops it at 2. On a full reversal the two normals cancel, leaving no mitre,
      // so the next segment's own normal is used.
      const float cosHalf = std::max(dot2(mitre, nextN), 0.5f);
      nextOffset = mitre.sqrMagnitude() > 0 ? mitre * (hw / cosHalf) : nextN * hw;
    }
    const Vec2 p = points[i], q = points[j];
    triangle(out, p + offset, p - offset, q + nextOffset, color);
    triangle(out, p - offset, q - nextOffset, q + nextOffset, color);
    // The next segment starts from the offset this one ended with, so the two share an edge and
    // leave no gap at the join.
    offset = nextOffset;
    n = nextN;
    i = j;
    j = k;
  }
}

}  // namespace shape_mesh

}  // namespace engine
