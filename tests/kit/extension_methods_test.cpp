// Conversions, arithmetic, colour helpers, transform and object helpers.
#include "kit/extension_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/loop/engine.h"
#include "engine/physics/collider.h"

#include "kit/argument_error.h"
#include "kit/layer_names.h"
#include "kit/number_format.h"
#include "kit/text_extentions.h"
#include "kit/transform_extentions.h"

using namespace engine;
using kit::ArgumentError;
using kit::ExtensionMethods;

namespace {

// The message an ArgumentError carries, or "" when none is raised.
template <class F>
std::string errorOf(F f) {
  // Only ArgumentError is turned into text; an exception of another type leaves this function and
  // fails the test. A call that wrongly succeeds gives an empty text, which matches none of the
  // messages compared below.
  try {
    f();
  } catch (const ArgumentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ArithmeticTest, ToPowerOfIsOneForNonPositivePowersAndWrapsIn32Bits) {
  EXPECT_EQ(ExtensionMethods::ToPowerOf(2, 0), 1);
  EXPECT_EQ(ExtensionMethods::ToPowerOf(2, -3), 1);
  EXPECT_EQ(ExtensionMethods::ToPowerOf(3, 4), 81);
  EXPECT_EQ(ExtensionMethods::ToPowerOf(-2, 3), -8);
  // 2 to the 31st is 2147483648, one more than the largest int, so it wraps to the smallest; one
  // more doubling pushes the last set bit out and leaves 0.
  EXPECT_EQ(ExtensionMethods::ToPowerOf(2, 31), std::numeric_limits<int>::min());
  EXPECT_EQ(ExtensionMethods::ToPowerOf(2, 32), 0);
}

TEST(ArithmeticTest, IsBetweenIncludesApproximatelyEqualEnds) {
  struct Case {
    float v, min, max;
    bool expected;
  };
  // The tolerance is not one fixed distance: about 1.2e-7 above 1 is accepted, while the much
  // smaller 1e-9 below 0 is refused. The last case shows that reversed bounds are not swapped, so
  // 5 is not between 10 and 0.
  const Case cases[] = {
      {0.5f, 0, 1, true},   {1.0000001f, 0, 1, true}, {0, 0, 1, true},   {-0.5f, 0, 1, false},
      {1.01f, 0, 1, false}, {-1e-9f, 0, 1, false},    {5, 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(ExtensionMethods::IsBetween(c.v, c.min, c.max), c.expected);
  }
}

TEST(TextTest, TrimSplitTrimsEveryPartAndKeepsEmptyOnes) {
  using V = std::vector<std::string>;
  // The text after the last comma is a single space; it trims to an empty part, which still
  // counts.
  EXPECT_EQ(ExtensionMethods::TrimSplit(" a , b , ", ','), (V{"a", "b", ""}));
  EXPECT_EQ(ExtensionMethods::TrimSplit("a,,b", ','), (V{"a", "", "b"}));
  // Empty input gives one empty part, not an empty list, so a caller can read the first part
  // without checking the size.
  EXPECT_EQ(ExtensionMethods::TrimSplit("", ','), (V{""}));
  EXPECT_EQ(ExtensionMethods::TrimSplit("\tone\n", ';'), (V{"one"}));
}

TEST(TextTest, UppercaseFirstLetterUsesTheInvariantCulture) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The dotted and dotless forms of i both become a plain I, where Turkish rules would turn the
  // dotted one into İ. Many of these letters take more than one byte in UTF-8, so the whole first
  // character has to be replaced and not just its first byte; ı even shrinks from two bytes to
  // one.
  const Case cases[] = {
      {"", ""},           {"word", "Word"}, {"Word", "Word"},   {"1st", "1st"},
      {"şeker", "Şeker"}, {"ışık", "Işık"}, {"içmek", "Içmek"}, {"çay", "Çay"},
      {"über", "Über"},   {"ğ", "Ğ"},       {"ωmega", "Ωmega"}, {"я", "Я"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::UppercaseFirstLetter(c.in), c.out);
}

TEST(ConversionTest, CharactersConvertToTheirNumericValue) {
  EXPECT_EQ(ExtensionMethods::ToInt(U'7', "digit"), 7);
  EXPECT_EQ(ExtensionMethods::ToInt(U'\u0663', "arabic-indic"), 3);
  EXPECT_EQ(ExtensionMethods::ToInt(U'\u00B2', "superscript"), 2);
  // The character stands for 0.5, and the fraction is dropped in the conversion to int.
  EXPECT_EQ(ExtensionMethods::ToInt(U'\u00BD', "half"), 0);
  EXPECT_EQ(ExtensionMethods::ToInt(U'\u216B', "roman twelve"), 12);
  EXPECT_EQ(errorOf([] { (void)ExtensionMethods::ToInt(U'x', "letter grid"); }),
            "Invalid conversion: char ('x') to int (letter grid)");
  // ş takes two bytes in UTF-8, and the message must hold both of them.
  EXPECT_EQ(errorOf([] { (void)ExtensionMethods::ToInt(U'ş', "tree"); }),
            "Invalid conversion: char ('ş') to int (tree)");
}

TEST(ConversionTest, StringsParseAsIntegersWithSignAndWhiteSpace) {
  struct Case {
    const char* s;
    int value;
  };
  // Both ends of the int range parse; the list of bad inputs below holds the numbers one step
  // beyond each, which must be refused and not wrapped.
  const Case good[] = {{"42", 42},
                       {" -17 ", -17},
                       {"+5", 5},
                       {"\t0\n", 0},
                       {"2147483647", 2147483647},
                       {"-2147483648", std::numeric_limits<int>::min()}};
  for (const Case& c : good) EXPECT_EQ(ExtensionMethods::ToInt(c.s, "t"), c.value) << c.s;
  // White space is accepted around the number but not between sign and digits, and neither a
  // hexadecimal prefix nor group commas are taken.
  for (const char* bad : {"", " ", "12a", "1.5", "- 3", "2147483648", "-2147483649",
                          "99999999999999999999", "0x10", "1,000"}) {
    // The message quotes the input as it was given, so a blank string shows up as a space between
    // the quotes.
    EXPECT_EQ(errorOf([&] { (void)ExtensionMethods::ToInt(std::string(bad), "level"); }),
              std::string("Invalid conversion: string (\"") + bad + "\") to int (level)");
  }
}

TEST(ConversionTest, StringsParseAsFloatsInTheInvariantCulture) {
  struct Case {
    const char* s;
    float value;
  };
  // An empty string counts as 0 here, although ToInt refuses it and a lone space is still an error
  // below. Group commas are skipped, so "1,234.5" gives 1234.5, and 1e40, beyond the largest float
  // of about 3.4e38, becomes infinity and raises no error.
  const Case good[] = {{"", 0},       {"1.5", 1.5f},      {" -0.25 ", -0.25f},  {"+3", 3},
                       {"1e3", 1000}, {"2.5E-1", 0.25f},  {"1,234.5", 1234.5f}, {".5", 0.5f},
                       {"5.", 5},     {"1e40", INFINITY}, {"-1e40", -INFINITY}};
  for (const Case& c : good) EXPECT_EQ(ExtensionMethods::ToFloat(c.s, "t"), c.value) << c.s;
  // NaN is unequal to itself, so it cannot go into the table compared with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(ExtensionMethods::ToFloat("NaN", "t")));
  EXPECT_EQ(ExtensionMethods::ToFloat("-Infinity", "t"), -INFINITY);
  // The C library's strtof would read "0x1p3" as 8, so hexadecimal floats have to be ruled out
  // explicitly.
  for (const char* bad : {" ", "abc", "1,5e", "1.2.3", "e5", "--1", "1 5", "0x1p3"}) {
    EXPECT_EQ(errorOf([&] { (void)ExtensionMethods::ToFloat(bad, "speed"); }),
              std::string("Invalid conversion: string (\"") + bad + "\") to float (speed)");
  }
}

TEST(ConversionTest, ColourStringsParseAsHtmlColoursOrBareHexadecimal) {
  struct Case {
    const char* s;
    Color c;
  };
  // Short forms double each digit: the last 8 of "#0F08" becomes 88 hexadecimal, an alpha of 136 /
  // 255, and "abc" reads as AA, BB, CC, which is 170, 187, 204. Without alpha digits the colour is
  // opaque. Names match in any of the letter cases tried here.
  const Case good[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#f00", {1, 0, 0, 1}},
      {"#00FF0080", {0, 1, 0, 128 / 255.0f}},
      {"#0F08", {0, 1, 0, 136 / 255.0f}},
      {"red", {1, 0, 0, 1}},
      {"Cyan", {0, 1, 1, 1}},
      {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"8626FF", {134 / 255.0f, 38 / 255.0f, 1, 1}},
      {"abc", {170 / 255.0f, 187 / 255.0f, 204 / 255.0f, 1}},
  };
  for (const Case& c : good) EXPECT_EQ(ExtensionMethods::ToColor(c.s), c.c) << c.s;
  // Five digits fit none of the accepted lengths, with or without the leading sign.
  for (const char* bad : {"", "#", "#12345", "pinkish", "##FF0000", "#GG0000", "12345"}) {
    EXPECT_EQ(errorOf([&] { (void)ExtensionMethods::ToColor(bad); }),
              std::string("Invalid conversion: string (\"") + bad + "\") to color");
  }
}

TEST(ColourHelperTest, AlphaVectorAndDistance) {
  EXPECT_EQ(ExtensionMethods::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f),
            (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(ExtensionMethods::ToVector3({0.1f, 0.2f, 0.3f, 0}), (Vec3{0.1f, 0.2f, 0.3f}));
  // Alpha is left out of the distance: black to white is the root of 3, where four components
  // would give 2. For the same reason opaque and transparent red are 0 apart.
  EXPECT_FLOAT_EQ(ExtensionMethods::DistanceTo({0, 0, 0, 0}, {1, 1, 1, 1}), std::sqrt(3.0f));
  EXPECT_EQ(ExtensionMethods::DistanceTo(Color::red, {1, 0, 0, 0}), 0.0f);
}

TEST(NumberFormatTest, StandardAndCustomIntegerFormats) {
  struct Case {
    long long v;
    const char* format;
    const char* out;
  };
  // D pads the digits without counting the sign, so -3 with "D3" has three digits after the minus.
  // In "00:00" the placeholders fill from the right across the colon, giving 00:05. For zero, "#"
  // prints nothing where "0" prints a digit, and quotes or a backslash make the characters after
  // them literal.
  const Case cases[] = {
      {3, "", "3"},       {3, "D2", "03"},   {-3, "D3", "-003"}, {1234567, "N0", "1,234,567"},
      {12, "N", "12.00"}, {5, "F1", "5.0"},  {255, "X", "FF"},   {255, "x4", "00ff"},
      {5, "0", "5"},      {5, "00", "05"},   {123, "0", "123"},  {5, "00:00", "00:05"},
      {0, "#", ""},       {0, "0", "0"},     {-7, "0s", "-7s"},  {3, "'T-'0", "T-3"},
      {42, "G", "42"},    {3, "\\#0", "#3"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::FormatInteger(c.v, c.format), c.out) << c.format;
  // Custom formats with a decimal point, group comma or percent sign are refused with an error, as
  // are unknown letters.
  for (const char* bad : {"0.0", "#,#", "0%", "Z", "Q2"})
    EXPECT_THROW((void)kit::FormatInteger(1, bad), ArgumentError) << bad;
}

TEST(TransformHelperTest, SingleAxisSettersChangeOneComponent) {
  Engine engine;
  GameObject& parent = createGameObject("parent");
  // The parent's offset keeps world and local positions apart, so a setter that used the wrong
  // space would show.
  parent.transform().setPosition({10, 0, 0});
  GameObject& o = createGameObject("o", &parent.transform());
  Transform& t = o.transform();
  t.setLocalPosition({1, 2, 3});
  t.setLocalScale({4, 5, 6});
  ExtensionMethods::SetLocalScaleY(t, 9);
  EXPECT_EQ(t.localScale(), (Vec3{4, 9, 6}));
  // World x 0 under a parent at 10 means local x -10; y and z stay as they were.
  ExtensionMethods::SetPositionX(t, 0);
  EXPECT_EQ(t.localPosition(), (Vec3{-10, 2, 3}));
  ExtensionMethods::SetLocalPositionZ(t, 7);
  EXPECT_EQ(t.localPosition(), (Vec3{-10, 2, 7}));
  ExtensionMethods::AddPositionY(t, 1);
  EXPECT_EQ(t.position(), (Vec3{0, 3, 7}));
  kit::TransformExtentions::ResetTransform(o);
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(t.localPosition(), (Vec3{0, 0, 0}));
}

TEST(ObjectHelperTest, LayersComponentsAndText) {
  Engine engine;
  GameObject& o = createRectObject("o");
  ExtensionMethods::SetLayer(o, "UI");
  EXPECT_EQ(o.layer, 5);
  kit::LayerNames::define("RedLine", 9);
  ExtensionMethods::SetLayer(o, "RedLine");
  EXPECT_EQ(o.layer, 9);
  // The lookup fails before the object is changed, so it keeps layer 9.
  EXPECT_THROW(ExtensionMethods::SetLayer(o, "Nowhere"), ArgumentError);
  EXPECT_EQ(o.layer, 9);
  EXPECT_THROW(kit::LayerNames::define("Far", 32), ArgumentError);

  auto& a = o.addComponent<Image>();
  auto& b = o.addComponent<Image>();
  auto& text = o.addComponent<Text>();
  // The helper takes a component but works on the Images of its object: both are switched off, and
  // the Text that was passed in stays enabled.
  ExtensionMethods::DisableComponents<Image>(text);
  EXPECT_FALSE(a.enabled());
  EXPECT_FALSE(b.enabled());
  EXPECT_TRUE(text.enabled());
  ExtensionMethods::EnableComponents<Image>(o);
  EXPECT_TRUE(a.enabled() && b.enabled());

  // The type of the pointer selects the component to look for, and a successful search stores the
  // one found in it.
  CanvasGroup* group = nullptr;
  EXPECT_FALSE(ExtensionMethods::HasComponent(o, group));
  Text* found = nullptr;
  EXPECT_TRUE(ExtensionMethods::HasComponent(a, found));
  EXPECT_EQ(found, &text);
  kit::TextExtentions::SetText(text, "merhaba");
  EXPECT_EQ(text.text, "merhaba");
}

TEST(ObjectHelperTest, SizeComesFromTheSpriteElseTheColliderElseTheTransform) {
  Engine engine;
  GameObject& o = createGameObject("o");
  o.transform().setLocalScale({2, 3, 4});
  // The position is set away from zero so that it would be noticed if it leaked into a size.
  o.transform().setPosition({5, 5, 5});
  EXPECT_EQ(ExtensionMethods::Size(o), (Vec3{2, 3, 4}));
  // The collider's 1 by 2 is multiplied by the scale 2 and 3, giving 2 by 6, and the depth is 0
  // instead of the scale's 4.
  o.addComponent<BoxCollider2D>(Vec2{1, 2});
  const Vec3 boxed = ExtensionMethods::Size(o);
  EXPECT_FLOAT_EQ(boxed.x, 2);
  EXPECT_FLOAT_EQ(boxed.y, 6);
  EXPECT_EQ(boxed.z, 0);
  // The collider is still attached, so this also checks that the sprite takes precedence: 1.5 by 1
  // times the scale 2 and 3 is 3 by 3.
  auto& sprite = o.addComponent<SpriteRenderer>();
  sprite.size = {1.5f, 1};
  const Vec3 s = ExtensionMethods::Size(sprite);
  EXPECT_FLOAT_EQ(s.x, 3);
  EXPECT_FLOAT_EQ(s.y, 3);
  EXPECT_EQ(s.z, 0);
}
