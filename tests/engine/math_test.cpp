// Math value types: quaternion order and composition, colour blending, affine matrices
// and their inverses (mirrored and singular ones too), and approximate float equality.
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Compares each component separately, so a failure names the axis. Tests that chain several
// operations pass a wider eps for the rounding that builds up.
void expectVecNear(Vec3 actual, Vec3 expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// A default quaternion, a mixed turn, a half turn and a tilted axis: enough variety that a product
// taken in the wrong order shows up in some pair.
const Quat kSampleRotations[] = {
    {},
    Quat::euler(30, -45, 60),
    Quat::euler(0, 180, 0),
    Quat::axisAngle({1, 2, 3}, 2.5f),
};

}  // namespace

TEST(QuatTest, EulerAppliesZThenXThenY) {
  struct Case {
    Vec3 degrees;
    Vec3 in, out;
  };
  // The first three rows fix the turning direction of each axis alone: z takes x to y, x takes y
  // to z, and y takes z to x. The last two combine axes to fix the order.
  const Case cases[] = {
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      // z first takes x to y, then x takes y to z; the other order would leave (0, 1, 0).
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
      // z first takes x to y, which y then leaves alone.
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
    expectVecNear(Quat::euler(c.degrees.x, c.degrees.y, c.degrees.z).rotate(c.in), c.out);
  }
}

TEST(QuatTest, ProductRotatesByRightOperandFirst) {
  const Vec3 v{0.3f, -1.2f, 2.0f};
  for (const Quat& a : kSampleRotations) {
    for (const Quat& b : kSampleRotations) {
      expectVecNear((a * b).rotate(v), a.rotate(b.rotate(v)));
    }
    // Rotating and then rotating back must return the vector, for each sample.
    expectVecNear(a.inverse().rotate(a.rotate(v)), v);
  }
}

TEST(QuatTest, AxisAngleNormalisesTheAxisAndNormalizedSurvivesZero) {
  // The axis has length 5, yet the result keeps length 2: only the axis direction counts.
  expectVecNear(Quat::axisAngle({0, 0, 5}, kPi / 2).rotate({2, 0, 0}), {0, 2, 0});
  // A zero axis has no direction to normalise; the result is the default rotation, not NaN from a
  // division by zero.
  EXPECT_EQ(Quat::axisAngle({0, 0, 0}, 1.0f), Quat{});
  const Quat q = Quat{1, 2, 3, 4}.normalized();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
  EXPECT_EQ((Quat{0, 0, 0, 0}.normalized()), Quat{});
}

TEST(ColorTest, LerpClampsTAndNamedColoursAreOpaqueExceptClear) {
  // Red and green rise from p to q while blue falls, so swapped operands would show. At t = 0.5
  // green is (0.2 + 0.4) / 2 = 0.3.
  const Color p{0, 0.2f, 1, 0}, q{1, 0.4f, 0, 1};
  EXPECT_EQ(Color::lerp(p, q, -1), p);
  EXPECT_EQ(Color::lerp(p, q, 2), q);
  const Color mid = Color::lerp(p, q, 0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.3f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_EQ(Color::clear.a, 0);
  for (const Color& c : {Color::white, Color::black, Color::red, Color::green, Color::blue, Color::yellow,
                         Color::cyan, Color::magenta, Color::gray}) {
    EXPECT_EQ(c.a, 1);
  }
}

TEST(Mat4Test, TrsScalesThenRotatesThenTranslates) {
  const Quat r = Quat::euler(0, 0, 90);
  const Mat4 m = Mat4::trs({10, 20, 30}, r, {2, 3, 4});
  // Traced: scaling (1, 1, 1) gives (2, 3, 4), the quarter turn about z gives (-3, 2, 4), and the
  // translation gives (7, 22, 34). The vector version on the next line stops before the
  // translation.
  expectVecNear(m.transformPoint({1, 1, 1}), Vec3{10, 20, 30} + r.rotate({2, 3, 4}));
  expectVecNear(m.transformVector({1, 1, 1}), r.rotate({2, 3, 4}));
  expectVecNear(m.translation(), {10, 20, 30});
}

TEST(Mat4Test, ProductAppliesRightOperandFirst) {
  const Mat4 a = Mat4::trs({1, -2, 3}, Quat::euler(10, 20, 30), {1, 2, -1});
  const Mat4 b = Mat4::trs({-4, 0.5f, 2}, Quat::euler(-70, 5, 45), {0.5f, 0.5f, 3});
  const Vec3 p{0.7f, -0.1f, 2.2f};
  expectVecNear((a * b).transformPoint(p), a.transformPoint(b.transformPoint(p)), 1e-4f);
}

TEST(Mat4Test, InverseUndoesAffineTransformsIncludingMirrors) {
  struct Case {
    Vec3 t;
    Quat r;
    Vec3 s;
  };
  // The last row mixes very small and very large scales, where rounding in the inverse is most
  // likely to show.
  const Case cases[] = {
      {{0, 0, 0}, {}, {1, 1, 1}},
      {{3, -1, 2}, Quat::euler(15, 80, -30), {2, 0.5f, 1}},
      {{0, 5, 0}, Quat::euler(0, 0, 45), {-1, 1, 1}},     // mirrored x, as a flipped glyph
      {{-2, 0, 7}, Quat::euler(90, 0, 0), {-2, -3, 0.25f}},
      {{1, 1, 1}, {}, {1e-3f, 1e3f, 1}},
  };
  const Vec3 p{1.5f, -2, 0.25f};
  for (const Case& c : cases) {
    const Mat4 m = Mat4::trs(c.t, c.r, c.s);
    const Mat4 inv = m.inverse();
    expectVecNear(inv.transformPoint(m.transformPoint(p)), p, 1e-3f);
    // A default Mat4 is the identity, so all sixteen elements are checked and not just the effect
    // on one point.
    const Mat4 id = m * inv;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Mat4{}.m[i], 1e-4f) << "element " << i;
  }
}

TEST(Mat4Test, InverseOfSingularMatrixHasNoNaN) {
  // A zero x scale flattens space, so no true inverse exists. Only finite values are required
  // here, not a particular matrix.
  const Mat4 inv = Mat4::trs({1, 2, 3}, Quat::euler(0, 0, 30), {0, 1, 1}).inverse();
  for (float v : inv.m) EXPECT_TRUE(std::isfinite(v));
}

TEST(ApproximatelyTest, RelativeToleranceWithAbsoluteFloor) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The two 1e6 rows bracket the relative tolerance: a gap of 0.5 passes and 2.0 does not, whereas
  // near 1 a gap of 0.00001 is already too much. Infinity minus itself is NaN, so equal infinities
  // would fail a plain difference test.
  const Case cases[] = {
      {1.0f, 1.0f + 1e-7f, true},
      {1.0f, 1.00001f, false},
      {1e6f, 1e6f + 0.5f, true},  // tolerance grows with magnitude
      {1e6f, 1e6f + 2.0f, false},
      {-3.5f, -3.5f, true},
      {0.0f, 0.0f, true},
      {0.0f, 1e-45f, true},  // below the absolute floor
      {0.0f, 1e-6f, false},
      {1.0f, -1.0f, false},
      {INFINITY, INFINITY, true},
      {NAN, NAN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Checked with the arguments swapped too: the tolerance must not depend on which value comes
    // first.
    EXPECT_EQ(approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
  }
}
