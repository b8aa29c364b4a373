#pragma once
// Small UTF-8 and character helpers for the kit's conversions: decoding and encoding one
// code point, invariant upper-casing, numeric values of characters, and .NET-style white
// space. Not a full Unicode database: it covers Latin, Greek and Cyrillic letters and the
// common numeric characters.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kit::unicode {

struct Decoded {
  char32_t codePoint;
  std::size_t length;  // bytes taken
};

// The code point at the start of `s` (engine::DecodeUtf8Char); a malformed sequence gives
// its first byte as a code point of length 1.
[[nodiscard]] Decoded decodeFirst(std::string_view s);
[[nodiscard]] char32_t toUpperInvariant(char32_t c);
// The character's numeric value (digits of every script in the table, superscripts,
// subscripts, vulgar fractions, circled numbers, Roman numerals), or none.
[[nodiscard]] std::optional<double> numericValue(char32_t c);
// Tab, line feed, vertical tab, form feed, carriage return and space.
[[nodiscard]] bool isWhite(char c);
[[nodiscard]] std::string_view trim(std::string_view s);

}  // namespace kit::unicode
