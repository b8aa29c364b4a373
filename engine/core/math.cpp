#include "engine/core/math.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Quat Quat::axisAngle(Vec3 axis, float radians) {
  const float len = axis.magnitude();
  if (len == 0 || !std::isfinite(len)) return {};
  const float s = std::sin(radians * 0.5f) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // q = qy * qx * qz applies z first, then x, then y.
  const Quat qx = axisAngle({1, 0, 0}, xDeg * kDegToRad);
  const Quat qy = axisAngle({0, 1, 0}, yDeg * kDegToRad);
  const Quat qz = axisAngle({0, 0, 1}, zDeg * kDegToRad);
  return qy * qx * qz;
}

// Hamilton product: (a * b).rotate(v) == a.rotate(b.rotate(v)).
Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Color Color::lerp(Color p, Color q, float t) {
  t = clamp01(t);
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

const Color Color::white{1, 1, 1, 1};
const Color Color::black{0, 0, 0, 1};
const Color Color::clear{0, 0, 0, 0};
const Color Color::red{1, 0, 0, 1};
const Color Color::green{0, 1, 0, 1};
const Color Color::blue{0, 0, 1, 1};
// The customary game-engine yellow, slightly warm rather than pure (1, 1, 0).
const Color Color::yellow{1, 0.92f, 0.016f, 1};
const Color Color::cyan{0, 1, 1, 1};
const Color Color::magenta{1, 0, 1, 1};
const Color Color::gray{0.5f, 0.5f, 0.5f, 1};

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  const Vec3 cx = r.rotate({1, 0, 0}) * s.x;
  const Vec3 cy = r.rotate({0, 1, 0}) * s.y;
  const Vec3 cz = r.rotate({0, 0, 1}) * s.z;
  Mat4 out;
  out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
  out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
  out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
  out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
      out.m[col * 4 + row] = sum;
    }
  }
  return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const { return transformVector(p) + translation(); }

Vec3 Mat4::transformVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
          m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Inverts the 3x3 linear part by its adjugate (any rotation, shear and scale, negative
// included) and maps the translation back through it. A singular matrix (a zero scale,
// say in the middle of a tween) gives the all-to-origin transform rather than NaNs.
Mat4 Mat4::inverse() const {
  const float a = m[0], b = m[4], c = m[8];
  const float d = m[1], e = m[5], f = m[9];
  const float g = m[2], h = m[6], i = m[10];
  const float co00 = e * i - f * h, co01 = f * g - d * i, co02 = d * h - e * g;
  const float det = a * co00 + b * co01 + c * co02;
  Mat4 out;
  const float invDet = 1.0f / det;
  if (det == 0 || !std::isfinite(invDet)) {
    std::fill(std::begin(out.m), std::end(out.m), 0.0f);
    out.m[15] = 1;
    return out;
  }
  // Rows of the inverse are the cofactor columns divided by the determinant.
  out.m[0] = co00 * invDet, out.m[4] = (c * h - b * i) * invDet, out.m[8] = (b * f - c * e) * invDet;
  out.m[1] = co01 * invDet, out.m[5] = (a * i - c * g) * invDet, out.m[9] = (c * d - a * f) * invDet;
  out.m[2] = co02 * invDet, out.m[6] = (b * g - a * h) * invDet, out.m[10] = (a * e - b * d) * invDet;
  out.m[3] = out.m[7] = out.m[11] = 0;
  const Vec3 t = out.transformVector(translation());
  out.m[12] = -t.x, out.m[13] = -t.y, out.m[14] = -t.z, out.m[15] = 1;
  return out;
}

bool approximately(float a, float b) {
  if (a == b) return true;  // also equal infinities
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
  return std::fabs(b - a) < tolerance;
}

}  // namespace engine
