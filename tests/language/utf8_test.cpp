#include "language/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace letterloft {
namespace {

TEST(Utf8Test, RoundTripsEveryEncodedLength) {
  // One to four bytes: A and $; Ş, İ and ğ; ẞ; a letter beyond the basic plane.
  const std::u32string letters = U"AŞİğẞ\U0001D400$";
  const std::string text = EncodeUtf8(letters);
  EXPECT_EQ(text, "A\xC5\x9E\xC4\xB0\xC4\x9F\xE1\xBA\x9E\xF0\x9D\x90\x80$");
  EXPECT_EQ(DecodeUtf8(text), letters);
  EXPECT_EQ(DecodeUtf8(""), U"");
}

TEST(Utf8Test, RefusesMalformedBytesWithTheirOffset) {
  struct Case {
    std::string text;
    std::size_t offset;
  };
  const Case cases[] = {
      {"AB\x80", 2},            // a continuation byte without a lead
      {"A\xC3", 1},             // truncated two-byte sequence
      {"A\xE2\x82", 1},         // truncated three-byte sequence
      {"\xC0\x80", 0},          // overlong NUL
      {"\xE0\x80\xAF", 0},      // overlong '/'
      {"\xF0\x82\x82\xAC", 0},  // overlong euro sign
      {"ok\xED\xA0\x80", 2},    // UTF-16 surrogate
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xC5\x41", 0},          // lead byte followed by ASCII
      {"\xFF", 0},
  };
  for (const Case& c : cases) {
    try {
      (void)DecodeUtf8(c.text);
      ADD_FAILURE() << "accepted " << testing::PrintToString(c.text);
    } catch (const Utf8Error& e) {
      EXPECT_EQ(e.offset(), c.offset) << testing::PrintToString(c.text);
    }
  }
}

TEST(Utf8Test, EncodesValuesThatAreNoCodePointAsReplacement) {
  EXPECT_EQ(EncodeUtf8(char32_t{0xD800}), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(char32_t{0x110000}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace letterloft
