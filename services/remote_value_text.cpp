/*
 * Turns configuration text into numbers and booleans, and floats into text, without consulting the
 * locale. The parsers trim a view of the input and consume it from the front through takeSign()
 * and takeDigits(); anything left over makes the parse fail. parseInt() accumulates the value
 * itself, while parseFloat() builds a normalised copy for std::from_chars.
 */
#include "services/remote_value_text.h"

#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <system_error>

namespace letterloft::RemoteValueText {

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Takes a leading sign off `s`; true for '-'.
bool takeSign(std::string_view& s) {
  if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
  const bool negative = s.front() == '-';
  s.remove_prefix(1);
  return negative;
}

// Appends the digits at the front of `s` to `out` (skipping group separators once a
// digit has been seen when `groups` is set); returns how many digits there were.
int takeDigits(std::string_view& s, std::string& out, bool groups) {
  int n = 0;
  // The n > 0 condition refuses a leading comma: "1,234" yields "1234" and returns 4, but ",5"
  // yields nothing and returns 0.
  while (!s.empty() && (isDigit(s.front()) || (groups && n > 0 && s.front() == ','))) {
    if (s.front() != ',') {
      out += s.front();
      ++n;
    }
    s.remove_prefix(1);
  }
  return n;
}

}  // namespace

std::optional<std::int32_t> parseInt(std::string_view text) {
  std::string_view s = trim(text);
  const bool negative = takeSign(s);
  if (s.empty() || !isDigit(s.front())) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (!isDigit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    // Checked at each digit so that a long input can't overflow the 64-bit total. The limit is
    // 2147483648, not one less, so that "-2147483648" gets through; the test after the loop
    // rejects the positive form.
    if (v > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::optional<float> parseFloat(std::string_view text) {
  std::string_view s = trim(text);
  // std::from_chars takes neither a leading '+' nor group separators, so both are left out of the
  // copy: "+1,234.5E+3" becomes "1234.5e3".
  std::string clean;
  if (takeSign(s)) clean += '-';
  int digits = takeDigits(s, clean, true);
  if (!s.empty() && s.front() == '.') {
    clean += '.';
    s.remove_prefix(1);
    digits += takeDigits(s, clean, false);
  }
  // Requiring a digit also rejects "inf", "nan" and a lone ".", while ".5" and "5." pass.
  if (digits == 0) return std::nullopt;
  if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
    s.remove_prefix(1);
    clean += 'e';
    if (takeSign(s)) clean += '-';
    if (takeDigits(s, clean, false) == 0) return std::nullopt;
  }
  if (!s.empty()) return std::nullopt;
  const char* first = clean.data();
  const char* last = first + clean.size();
  float v = 0;
  auto [end, ec] = std::from_chars(first, last, v);
  if (ec == std::errc::result_out_of_range) {
    // Too small for a float reads as (nearly) zero; too large does not parse.
    double d = 0;
    // The double tells the two cases apart: "1e-50" fits a double and narrows to 0, whereas "1e39"
    // exceeds FLT_MAX and is refused.
    if (std::from_chars(first, last, d).ec != std::errc{} || !(std::fabs(d) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
  }
  if (ec != std::errc{} || end != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string formatFloat(float value) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  if (ec != std::errc{}) return {};
  return std::string(buf.data(), end);
}

bool isTrue(std::string_view text) {
  std::string lower(trim(text));
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower == "true" || lower == "on" || lower == "1";
}

}  // namespace letterloft::RemoteValueText
