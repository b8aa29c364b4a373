// Animation curves: Hermite segments with tangents scaled by the key interval, values
// held outside the keys, and the degenerate curves (empty, one key, steps).
#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  const AnimationCurve empty;
  EXPECT_FALSE(empty.isSet());
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
  const AnimationCurve one{{1.0f, 7.0f, 3.0f, -2.0f}};
  EXPECT_TRUE(one.isSet());
  for (float t : {-10.0f, 1.0f, 1.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurveTest, HermiteUsesTangentsScaledByTheInterval) {
  struct Case {
    AnimationCurve curve;
    float t, expected;
  };
  const Case cases[] = {
      // Slope 1 over a 2-second segment is the straight line y = t; unscaled tangents
      // would give 0.40625 at t = 0.5.
      {AnimationCurve{{0, 0, 0, 1}, {2, 2, 1, 0}}, 0.5f, 0.5f},
      {AnimationCurve{{0, 0, 0, 1}, {2, 2, 1, 0}}, 1.5f, 1.5f},
      // Flat start, arriving with slope 2 over one second: h01 * 1 + h11 * 2 at s = 0.5.
      {AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 0}}, 0.5f, 0.25f},
      // An overshoot: leaving at slope 4 over a half-second segment.
      {AnimationCurve{{0, 0, 0, 4}, {0.5f, 1, 0, 0}}, 0.25f, 0.5f * 1 + 0.125f * 0.5f * 4},
      // Three keys: the middle segment is evaluated on its own interval.
      {AnimationCurve{{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 20, 0, 0}}, 2.0f, 15.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(AnimationCurveTest, HeldAtEndKeysOutsideTheRange) {
  const AnimationCurve c{{1, 3, 5, 5}, {2, -1, 5, 5}};
  EXPECT_EQ(c.Evaluate(0.0f), 3.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 3.0f);
  EXPECT_EQ(c.Evaluate(2.0f), -1.0f);
  EXPECT_EQ(c.Evaluate(9.0f), -1.0f);
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(AnimationCurveTest, LinearAndEaseInOutHelpers) {
  const AnimationCurve lin = AnimationCurve::Linear(0, 10, 2, 20);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(lin(t), 10 + 5 * t, 1e-4f);
  EXPECT_EQ(lin(-1), 10);
  EXPECT_EQ(lin(3), 20);
  EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 8)(1), 4);  // zero-length: no division by zero

  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(ease(0.25f), 0.15625f, 1e-6f);  // smoothstep 3s^2 - 2s^3
  EXPECT_NEAR(ease(0.25f) + ease(0.75f), 1.0f, 1e-6f);
}

TEST(AnimationCurveTest, KeysAreKeptSortedByTime) {
  AnimationCurve c{{2, 20, 0, 0}, {0, 0, 0, 0}};
  c.addKey({1, 5, 0, 0});
  c.addKey({3, 30, 0, 0});
  ASSERT_EQ(c.keys().size(), 4u);
  for (std::size_t i = 0; i < c.keys().size(); ++i) EXPECT_EQ(c.keys()[i].time, static_cast<float>(i));
  EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
  EXPECT_NEAR(c.Evaluate(1.5f), 12.5f, 1e-5f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheSegmentAsAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve c{{0, 1, 0, inf}, {1, 2, inf, 0}};
  EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 2.0f);
}
