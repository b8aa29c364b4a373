#pragma once
// Small value types of the engine: vectors, quaternions, colours, rectangles and a 4x4
// affine matrix. Units are world units unless a caller says otherwise.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float sqrMagnitude() const { return x * x + y * y; }
  [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
  [[nodiscard]] float sqrMagnitude() const { return x * x + y * y + z * z; }
  [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
  [[nodiscard]] static constexpr Vec3 scaleOf(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

[[nodiscard]] inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
[[nodiscard]] inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
[[nodiscard]] inline float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
[[nodiscard]] inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
[[nodiscard]] inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

// Unit quaternion (x, y, z, w); identity by default.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;
  [[nodiscard]] static Quat axisAngle(Vec3 axis, float radians);
  // Rotation by Euler angles in degrees, applied z, then x, then y (the usual game order).
  [[nodiscard]] static Quat euler(float xDeg, float yDeg, float zDeg);
  [[nodiscard]] Quat operator*(const Quat& o) const;
  [[nodiscard]] Vec3 rotate(Vec3 v) const;
  [[nodiscard]] Quat inverse() const { return {-x, -y, -z, w}; }
  // Inline: the glyph wobble normalises hundreds of rotations a frame.
  [[nodiscard]] Quat normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0 || !std::isfinite(len)) return {};
    return {x / len, y / len, z / len, w / len};
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  [[nodiscard]] static Color lerp(Color p, Color q, float t);
  static const Color white, black, clear, red, green, blue, yellow, cyan, magenta, gray;
};

// Axis-aligned rectangle: x, y is the lower-left corner (y up), w and h its size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  [[nodiscard]] constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  [[nodiscard]] constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
};

// Column-major affine transform; m[col*4 + row].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  [[nodiscard]] static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  [[nodiscard]] Mat4 operator*(const Mat4& o) const;
  [[nodiscard]] Vec3 transformPoint(Vec3 p) const;
  [[nodiscard]] Vec3 transformVector(Vec3 v) const;
  [[nodiscard]] Mat4 inverse() const;  // general affine inverse
  [[nodiscard]] Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

// Approximate float equality with a relative tolerance of 1e-6 (and an absolute floor
// near the smallest normal float), as game code expects when comparing settled values.
[[nodiscard]] bool approximately(float a, float b);

}  // namespace engine
