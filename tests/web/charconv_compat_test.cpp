// The browser build's floating-point <charconv> (web/compat), held to the desktop's full
// one: the same text out, the same values and the same errors in.
#include "web/compat/letterloft_charconv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace cc = letterloft::charconv_compat;

namespace {

// Holds the replacement number conversions to std::to_chars and std::from_chars, which serve as
// the reference. The two helpers turn a value into text, one through the standard library and one
// through cc::shortest and cc::put, and the first test compares their results for fixed and random
// values. The parsing test feeds the same text to both parsers and compares error, stopping point
// and value. It therefore needs a standard library with floating-point <charconv>.
template <class T>
std::string standard(T v) {
  char buf[64];
  // to_chars writes no terminating zero, so the text ends at r.ptr. The shortest form of a double
  // takes at most 24 characters, well inside 64.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// shortest() produces the text and put() copies it into the range, reporting the end and the error
// as to_chars does. T must reach shortest() unwidened: 0.1f is "0.1" as a float but needs many
// more digits once it is a double.
template <class T>
std::string ours(T v) {
  char buf[64];
  const auto r = cc::put(buf, buf + sizeof buf, cc::shortest(v));
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

}  // namespace

TEST(CharconvCompat, ShortestTextMatchesTheStandardLibrary) {
  // These sit around the choice between plain and exponent notation, where the shorter text wins:
  // 100 stays "100" but 1e20 becomes "1e+20". Negative zero, the smallest and largest doubles and
  // the infinities cover the ends of the range.
  const double cases[] = {0.0, -0.0, 1.0, -1.5, 0.1, 0.6, 0.77, 1.8, 100.0, 1e20, 1e21, 1e-4, 1.25e-5,
                          123456789.0, 0.30000000000000004, 5e-324, 1.7976931348623157e308,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double v : cases) EXPECT_EQ(ours(v), standard(v)) << v;
  for (double v : cases) EXPECT_EQ(ours(static_cast<float>(v)), standard(static_cast<float>(v))) << v;
  // The fixed seed repeats the same sequence in each run, so a mismatch can be reproduced.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int i = 0; i < 5000; ++i) {
    // Scaling by a power of two from -40 to 40 spreads the values from tiny fractions to about
    // 1.1e12.
    const double v = std::ldexp(mantissa(random), exponent(random));
    ASSERT_EQ(ours(v), standard(v)) << v;
    ASSERT_EQ(ours(static_cast<float>(v)), standard(static_cast<float>(v))) << v;
  }
}

TEST(CharconvCompat, FormattedTextMatchesPrintf) {
  char a[64], b[64];
  const auto r = cc::printed(a, a + sizeof a, 1.0 / 3, std::chars_format::general, 15);
  const auto s = std::to_chars(b, b + sizeof b, 1.0 / 3, std::chars_format::general, 15);
  EXPECT_EQ(std::string(a, r.ptr), std::string(b, s.ptr));
  // "0.125" needs five characters, so three must give value_too_large.
  char tiny[3];
  EXPECT_EQ(cc::put(tiny, tiny + sizeof tiny, cc::shortest(0.125)).ec, std::errc::value_too_large);
}

TEST(CharconvCompat, ParsingTakesWhatTheStandardTakes) {
  struct Case {
    const char* text;
    std::chars_format format = std::chars_format::general;
  };
  // Many rows stop partway: "1e" reads 1 and stops before the e, and "0x1p3" reads 0 and stops at
  // the x. Leading spaces and a plus sign are refused, as is "1.5" in scientific format, which
  // demands an exponent.
  const Case cases[] = {
      {"0.6"}, {"-3"}, {"  1"}, {"+1"}, {"1e5"}, {"1e"}, {"1e+"}, {"2E-3x"}, {".5"}, {"5."}, {"."},
      {"-"}, {"inf"}, {"-Infinity"}, {"INFx"}, {"nan"}, {"nan(abc)"}, {"nan(a"}, {"1e400"}, {"1e-400"},
      {"0x1p3"}, {"12abc"}, {""}, {"7,5"}, {"1e5", std::chars_format::fixed},
      {"1.5", std::chars_format::scientific}, {"1.5e2", std::chars_format::scientific},
  };
  for (const Case& c : cases) {
    const char* end = c.text + std::strlen(c.text);
    // Both start at the same odd value, so a failed parse that wrongly writes a result shows up as
    // a difference.
    double want = -42, got = -42;
    const auto s = std::from_chars(c.text, end, want, c.format);
    const auto o = cc::parse(c.text, end, got, c.format);
    EXPECT_EQ(o.ec, s.ec) << c.text;
    EXPECT_EQ(o.ptr - c.text, s.ptr - c.text) << c.text;
    // NaN never equals itself, so it needs its own check.
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << c.text;
    } else {
      EXPECT_EQ(got, want) << c.text;
    }
    float wantF = -42, gotF = -42;
    const auto sf = std::from_chars(c.text, end, wantF, c.format);
    const auto of = cc::parse(c.text, end, gotF, c.format);
    EXPECT_EQ(of.ec, sf.ec) << c.text;
    EXPECT_EQ(of.ptr - c.text, sf.ptr - c.text) << c.text;
    if (!std::isnan(wantF)) {
      EXPECT_EQ(gotF, wantF) << c.text;
    }
  }
}
