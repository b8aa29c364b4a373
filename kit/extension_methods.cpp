/*
 * Converts text to integers, floats and colours, next to small helpers for powers, ranges,
 * splitting and capitals. The numeric string conversions trim the text first and then require all
 * of it to fit the number's form. Otherwise they throw ArgumentError, quoting the untrimmed input
 * and the caller's crashInfo. ToFloat goes through specialFloat, then cleanFloat, then the library
 * parse. No state is kept between calls.
 */
#include "kit/extension_methods.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/utf8.h"
#include "kit/argument_error.h"
#include "kit/html_color.h"
#include "kit/unicode_text.h"

namespace kit {

namespace {

std::string intError(const std::string& s, const std::string& crashInfo) {
  return "Invalid conversion: string (\"" + s + "\") to int (" + crashInfo + ")";
}

std::string floatError(const std::string& s, const std::string& crashInfo) {
  return "Invalid conversion: string (\"" + s + "\") to float (" + crashInfo + ")";
}

// ASCII digits only, whatever the locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits (thousands separators allowed before the point), point, digits, exponent.
// Returns the text without '+' and separators for std::from_chars, or "" when invalid.
std::string cleanFloat(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    // std::from_chars takes a leading minus but no plus.
    if (s[i] == '-') out += '-';
    ++i;
  }
  int mantissaDigits = 0;
  // "+1,234.5e3" becomes "1234.5e3". Commas are dropped wherever they stand before the point; one
  // after it stops the scan and fails the final length check.
  for (; i < s.size() && (isDigit(s[i]) || s[i] == ','); ++i) {
    if (s[i] == ',') continue;
    out += s[i];
    ++mantissaDigits;
  }
  if (i < s.size() && s[i] == '.') {
    out += s[i++];
    for (; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits) out += s[i];
  }
  // Digits on either side of the point are enough, so "5." and ".5" pass while "-" and "." do not.
  if (mantissaDigits == 0) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    const std::size_t expStart = i;
    for (; i < s.size() && isDigit(s[i]); ++i) out += s[i];
    if (i == expStart) return {};
  }
  return i == s.size() ? out : std::string();
}

std::optional<float> specialFloat(std::string_view s) {
  std::string lower(s);
  // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
  // bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (lower == "infinity" || lower == "+infinity" || lower == "\xe2\x88\x9e")
    return std::numeric_limits<float>::infinity();
  if (lower == "-infinity" || lower == "-\xe2\x88\x9e")
    return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

}  // namespace

int ExtensionMethods::ToPowerOf(int input, int power) {
  // Unsigned arithmetic wraps on overflow, where int would be undefined: 10 to the power 10 gives
  // 1410065408. A power of 0 or less gives 1.
  std::uint32_t result = 1;
  for (int i = 0; i < power; ++i) result *= static_cast<std::uint32_t>(input);
  return static_cast<int>(result);
}

bool ExtensionMethods::IsBetween(float value, float min, float max) {
  // Both ends count as inside, even when rounding has left the value slightly beyond one.
  return (value > min || engine::approximately(value, min)) &&
         (value < max || engine::approximately(value, max));
}

std::vector<std::string> ExtensionMethods::TrimSplit(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::string_view rest = unicode::trim(s);
  while (true) {
    // Empty pieces are kept: "a, ,b" split at ',' gives "a", "" and "b", and an empty text gives
    // one empty piece.
    const std::size_t at = rest.find(separator);
    parts.emplace_back(unicode::trim(rest.substr(0, at)));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  return parts;
}

std::string ExtensionMethods::UppercaseFirstLetter(const std::string& s) {
  if (s.empty()) return s;
  const unicode::Decoded first = unicode::decodeFirst(s);
  // Works on the whole first code point, not its first byte; the capital may take a different
  // number of bytes, so the string is rebuilt.
  const char32_t upper = unicode::toUpperInvariant(first.codePoint);
  if (upper == first.codePoint) return s;
  return engine::EncodeUtf8(upper) + s.substr(first.length);
}

int ExtensionMethods::ToInt(char32_t c, const std::string& crashInfo) {
  const std::optional<double> v = unicode::numericValue(c);
  if (!v)
    throw ArgumentError("Invalid conversion: char ('" + engine::EncodeUtf8(c) + "') to int (" +
                        crashInfo + ")");
  // The cast drops a fraction: 0.5 becomes 0.
  return static_cast<int>(*v);
}

int ExtensionMethods::ToInt(const std::string& s, const std::string& crashInfo) {
  std::string_view t = unicode::trim(s);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) throw ArgumentError(intError(s, crashInfo));
  std::int64_t v = 0;
  for (char c : t) {
    if (!isDigit(c)) throw ArgumentError(intError(s, crashInfo));
    v = v * 10 + (c - '0');
    // Checking at every digit keeps v far from 64-bit overflow however long the text is. One above
    // the int maximum passes here because "-2147483648" is valid; without the minus, the range
    // check below rejects it.
    if (v > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1)
      throw ArgumentError(intError(s, crashInfo));
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
    throw ArgumentError(intError(s, crashInfo));
  }
  return static_cast<int>(v);
}

float ExtensionMethods::ToFloat(const std::string& s, const std::string& crashInfo) {
  // Only a truly empty string reads as 0; one of blanks alone trims to nothing and throws below.
  if (s.empty()) return 0;
  const std::string_view t = unicode::trim(s);
  if (auto special = specialFloat(t)) return *special;
  const std::string clean = cleanFloat(t);
  if (clean.empty()) throw ArgumentError(floatError(s, crashInfo));
  double v = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // std::from_chars leaves v unchanged when out of range, so it cannot tell too large from too
    // small. strtod can: "1e999" gives infinity, "1e-999" gives 0 or a value next to it.
    v = std::strtod(clean.c_str(), nullptr);  // ±HUGE_VAL or 0, as the magnitude says
  } else if (ec != std::errc() || end != clean.data() + clean.size()) {
    throw ArgumentError(floatError(s, crashInfo));
  }
  // Out of float range: infinity, as the parse of a too large number gives.
  if (std::abs(v) > std::numeric_limits<float>::max()) {
    // "1e39" fits a double but not a float, and casting it would be undefined.
    return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);
}

engine::Color ExtensionMethods::ToColor(const std::string& s) {
  // The text as given takes precedence; '#' is put in front only when that fails.
  if (auto c = TryParseHtmlString(s)) return *c;
  if (auto c = TryParseHtmlString("#" + s)) return *c;
  throw ArgumentError("Invalid conversion: string (\"" + s + "\") to color");
}

engine::Color ExtensionMethods::WithAlpha(engine::Color color, float alpha) {
  // The colour is a copy, so the caller's own stays as it was.
  color.a = alpha;
  return color;
}

float ExtensionMethods::DistanceTo(engine::Color color, engine::Color otherColor) {
  return engine::distance(ToVector3(color), ToVector3(otherColor));
}

}  // namespace kit
