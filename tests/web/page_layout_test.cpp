// The canvas as the phone's screen: safe area from the page's insets, density from the
// pixel ratio, and the picture's shape.
#include "web/page_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>


using letterloft::web::CssInsets;

// Checks the page geometry functions with plain values and no browser: insets to a safe area in
// pixels, pixel ratio to density, and canvas shape to the phone pose.
TEST(PageLayout, SafeAreaInPixelsFromTheBottomLeft) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    CssInsets insets;
    engine::Vec2 pixels;
    float ratio;
    engine::Rect want;
  };
  // Insets run top, right, bottom, left in CSS pixels, while the result's origin is the bottom
  // left. For the notch row, bottom 34 x 3 gives y = 102, and the height is 2532 - 102 - 47 x 3 =
  // 2289. In the fractional row 24.4 x 2.625 = 64.05 rounds to 64.
  const Case cases[] = {
      {"no insets", {}, {1170, 2532}, 3, {0, 0, 1170, 2532}},
      {"notch and home bar", {47, 0, 34, 0}, {1170, 2532}, 3, {0, 102, 1170, 2289}},
      {"turned phone", {0, 47, 21, 47}, {2532, 1170}, 3, {141, 63, 2250, 1107}},
      {"fractional ratio rounds", {24.4f, 0, 0, 0}, {1080, 2340}, 2.625f, {0, 0, 1080, 2276}},
      {"unusable ratio counts as 1", {10, 0, 0, 0}, {400, 800}, 0, {0, 0, 400, 790}},
      {"negative and NaN insets are none", {-5, nan, 0, -1}, {400, 800}, 2, {0, 0, 400, 800}},
      {"insets past the canvas leave the whole", {500, 0, 500, 0}, {400, 800}, 1, {0, 0, 400, 800}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(letterloft::web::safeAreaPixels(c.insets, c.pixels, c.ratio), c.want) << c.what;
}

// Density is 160 times the ratio, so 2.625 gives 420. A negative or infinite ratio counts as 1.
TEST(PageLayout, DensityFollowsThePixelRatio) {
  EXPECT_FLOAT_EQ(letterloft::web::densityDpi(1), 160);
  EXPECT_FLOAT_EQ(letterloft::web::densityDpi(2.625f), 420);
  EXPECT_FLOAT_EQ(letterloft::web::densityDpi(-1), 160);
  EXPECT_FLOAT_EQ(letterloft::web::densityDpi(std::numeric_limits<float>::infinity()), 160);
}

// The width must exceed the height; a square canvas does not count.
TEST(PageLayout, OnlyALandscapeCanvasPosesAsAPhone) {
  EXPECT_FALSE(letterloft::web::posesAsPhone({1170, 2532}));
  EXPECT_FALSE(letterloft::web::posesAsPhone({1536, 2048}));
  EXPECT_FALSE(letterloft::web::posesAsPhone({800, 800}));
  EXPECT_TRUE(letterloft::web::posesAsPhone({1920, 1080}));
}
