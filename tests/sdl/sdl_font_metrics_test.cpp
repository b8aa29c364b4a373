// Measuring with the bundled font: Turkish capitals are in it, sizes scale, the measured
// box is exactly what gets rasterised, lines stack, and a bad font path says which file.
#include "engine/sdl/sdl_font_metrics.h"

#include <gtest/gtest.h>

#include "engine/core/utf8.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

// Checks text measuring against the bundled font and against what SdlFont really rasterises, since
// layout and drawing must agree on each box. The fixture opens the font anew for each of its
// tests. The remaining tests cover the size buckets that limit how many font sizes are used, the
// error for a missing file, and the UTF-8 encoder.
class SdlFontMetricsTest : public ::testing::Test {
 protected:
  SdlFontMetrics metrics{sdltest::kFontPath};
};

TEST_F(SdlFontMetricsTest, MeasuresTurkishTextWithRealGlyphs) {
  for (char32_t c : {U'İ', U'Ş', U'Ğ', U'Ü', U'Ö', U'Ç', U'ı', U'ş', U'ğ'}) {
    EXPECT_TRUE(metrics.font().hasGlyph(c)) << static_cast<unsigned>(c);
  }
  const Vec2 word = metrics.measure("İŞĞÜÖÇ", 48);
  const Vec2 latin = metrics.measure("ISGUOC", 48);
  // Same letters without their marks: the marks add no advance, so widths agree closely.
  EXPECT_NEAR(word.x, latin.x, latin.x * 0.05f);
  // Six letters at 48 must be wider than 6 x 24 = 144, which rules out an empty or fallback
  // measurement.
  EXPECT_GT(word.x, 6 * 48 * 0.5f);
  EXPECT_NEAR(word.y, 48 * 1.16f, 3) << "DejaVu's line is about 1.16 em";
  // Two bytes per letter must not count as two letters.
  EXPECT_LT(metrics.measure("Ş", 48).x, metrics.measure("SS", 48).x);
}

TEST_F(SdlFontMetricsTest, SizeScalesTheBox) {
  const Vec2 small = metrics.measure("Kelime", 30);
  for (float factor : {1.5f, 2.0f, 3.7f, 10.0f}) {
    const Vec2 big = metrics.measure("Kelime", 30 * factor);
    // The tolerance grows with the factor, as glyph sizes and advances are rounded to whole pixels
    // and a scaled box is not an exact multiple.
    EXPECT_NEAR(big.x / small.x, factor, factor * 0.06f) << factor;
    EXPECT_NEAR(big.y / small.y, factor, factor * 0.06f) << factor;
  }
  EXPECT_EQ(metrics.measure("Kelime", 0), Vec2(0, 0));
}

TEST_F(SdlFontMetricsTest, RasterisedSurfaceIsTheMeasuredBox) {
  // The samples include a blank line in the middle, which must take up height in both the
  // measurement and the surface.
  for (const std::string text : {"A", "İŞĞÜÖÇ", "iki\nsatır", "a\n\nbc"}) {
    for (int bucket : {16, 64, 181}) {
      const Vec2 box = metrics.measure(text, static_cast<float>(bucket));
      SdlPtr<SDL_Surface> surface = metrics.font().renderText(text, bucket, TextAlign::Center);
      ASSERT_TRUE(surface) << text;
      EXPECT_EQ(surface->w, static_cast<int>(box.x)) << text << " at " << bucket;
      EXPECT_EQ(surface->h, static_cast<int>(box.y)) << text << " at " << bucket;
    }
  }
  SdlPtr<SDL_Surface> glyph = metrics.font().renderGlyph(U'Ğ', 64);
  ASSERT_TRUE(glyph);
  const Vec2 box = metrics.measure(EncodeUtf8(U'Ğ'), 64);
  EXPECT_EQ(glyph->w, static_cast<int>(box.x));
  EXPECT_EQ(glyph->h, static_cast<int>(box.y));
}

TEST_F(SdlFontMetricsTest, LinesStackByTheFontsLineSpacing) {
  const Vec2 one = metrics.measure("uzun satır", 40);
  const Vec2 two = metrics.measure("uzun satır\nkısa", 40);
  // The box is as wide as its widest line, so the shorter second line adds only height.
  EXPECT_FLOAT_EQ(two.x, one.x);
  EXPECT_GT(two.y, one.y * 1.9f);
  EXPECT_LT(two.y, one.y * 2.2f);
}

TEST(SdlFontTest, SizeBucketsAreFewAndCoverTheAskedSize) {
  int previous = 0, distinct = 0;
  for (float size = 1; size <= 600; size += 0.5f) {
    const int bucket = SdlFont::sizeBucket(size);
    ASSERT_GE(bucket, previous) << size;
    // Outside this range the bucket is clamped to the smallest or largest, so the closeness bounds
    // cannot hold there.
    if (size >= SdlFont::kSmallestBucket && size <= SdlFont::kLargestBucket) {
      EXPECT_GE(bucket, std::floor(size)) << size;
      // A size of 100 may get a bucket up to 121, which keeps the scaling at draw time small.
      EXPECT_LE(bucket, size * 1.2f + 1) << size;
    }
    // Buckets never decrease over the sweep, so counting changes counts distinct values; starting
    // from 0 makes the first one count.
    distinct += bucket != previous;
    previous = bucket;
    EXPECT_EQ(SdlFont::sizeBucket(static_cast<float>(bucket)), bucket) << "a bucket maps to itself";
  }
  EXPECT_LE(distinct, 26);
  EXPECT_EQ(SdlFont::sizeBucket(0), SdlFont::kSmallestBucket);
  // NaN fails every ordered comparison, so a plain clamp could let it through to the integer
  // conversion.
  EXPECT_EQ(SdlFont::sizeBucket(std::nanf("")), SdlFont::kSmallestBucket);
  EXPECT_EQ(SdlFont::sizeBucket(5000), SdlFont::kLargestBucket);
}

TEST(SdlFontTest, MissingFontFileIsNamedInTheError) {
  try {
    SdlFontMetrics metrics("/nonexistent/Missing-Font.ttf");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& ex) {
    EXPECT_NE(std::string(ex.what()).find("/nonexistent/Missing-Font.ttf"), std::string::npos)
        << ex.what();
  }
}

TEST(Utf8EncodeTest, EncodesEveryLength) {
  EXPECT_EQ(EncodeUtf8(U'A'), "A");
  EXPECT_EQ(EncodeUtf8(U'Ş'), "Ş");
  EXPECT_EQ(EncodeUtf8(U'€'), "€");
  EXPECT_EQ(EncodeUtf8(U'😀'), "😀");
  // A lone surrogate and a value past U+10FFFF are not valid characters, so both become the
  // replacement character U+FFFD, three bytes long.
  EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
