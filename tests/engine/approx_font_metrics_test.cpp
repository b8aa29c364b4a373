// The font-free measure for headless runs: 0.6 em per code point, 1 em per line.
#include "engine/render/approx_font_metrics.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ApproxFontMetricsTest, CountsCodePointsAndLines) {
  struct Case {
    const char* text;
    Vec2 expected;
  };
  const ApproxFontMetrics metrics;
  for (const Case& c : {Case{"", {0, 10}}, Case{"abc", {18, 10}}, Case{"İŞĞÜÖÇ", {36, 10}},
                        Case{"ab\nc", {12, 20}}, Case{"a\n\nbcd\n", {18, 40}}}) {
    const Vec2 size = metrics.measure(c.text, 10);
    EXPECT_FLOAT_EQ(size.x, c.expected.x) << c.text;
    EXPECT_FLOAT_EQ(size.y, c.expected.y) << c.text;
  }
  EXPECT_FLOAT_EQ(metrics.measure("ab", 50).x, 60);
}
