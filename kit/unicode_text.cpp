/*
 * Turns characters into values by arithmetic on code point ranges, with small tables for numbers
 * that follow no run. The functions share constants but no mutable state, so the order of calls is
 * free. numericValue tries the decimal digits before the other numerals, and toUpperInvariant is a
 * chain of tests in which exceptions stand ahead of the ranges that contain them.
 */
#include "kit/unicode_text.h"

#include <array>

#include "engine/core/utf8.h"

namespace kit::unicode {

namespace {

// Zero of each run of ten decimal digits (general category Nd) in the table.
constexpr std::array<char32_t, 27> kDigitZeros = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66,
    0x0BE6, 0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040,
    0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1B50, 0x1BB0, 0xA8D0, 0xFF10};

struct Fraction {
  char32_t c;
  double value;
};
// The divisions are in double, as 1 / 7 in integers would be 0. The last entry's 0.0 is a real
// value, distinct from nullopt.
constexpr std::array<Fraction, 19> kFractions = {{{0x00BC, 0.25},
                                                  {0x00BD, 0.5},
                                                  {0x00BE, 0.75},
                                                  {0x2150, 1.0 / 7},
                                                  {0x2151, 1.0 / 9},
                                                  {0x2152, 0.1},
                                                  {0x2153, 1.0 / 3},
                                                  {0x2154, 2.0 / 3},
                                                  {0x2155, 0.2},
                                                  {0x2156, 0.4},
                                                  {0x2157, 0.6},
                                                  {0x2158, 0.8},
                                                  {0x2159, 1.0 / 6},
                                                  {0x215A, 5.0 / 6},
                                                  {0x215B, 0.125},
                                                  {0x215C, 0.375},
                                                  {0x215D, 0.625},
                                                  {0x215E, 0.875},
                                                  {0x2189, 0.0}}};

constexpr std::array<int, 12> kRoman = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

std::optional<double> digitValue(char32_t c) {
  // The distance from a run's zero is the digit: 0x0665 lies 5 past 0x0660 and gives 5.
  for (char32_t zero : kDigitZeros)
    if (c >= zero && c <= zero + 9) return static_cast<double>(c - zero);
  return std::nullopt;
}

std::optional<double> otherNumber(char32_t c) {
  if (c == 0x00B9) return 1.0;
  if (c == 0x00B2) return 2.0;
  if (c == 0x00B3) return 3.0;
  if (c == 0x2070) return 0.0;
  if (c >= 0x2074 && c <= 0x2079) return static_cast<double>(c - 0x2070);
  if (c >= 0x2080 && c <= 0x2089) return static_cast<double>(c - 0x2080);
  // Circled numbers start at one, hence the + 1: 0x2473 is 19 past 0x2460 and gives 20.
  if (c >= 0x2460 && c <= 0x2473) return static_cast<double>(c - 0x2460 + 1);
  if (c >= 0x2160 && c <= 0x216B) return static_cast<double>(kRoman[c - 0x2160]);
  if (c >= 0x2170 && c <= 0x217B) return static_cast<double>(kRoman[c - 0x2170]);
  for (const Fraction& f : kFractions)
    if (f.c == c) return f.value;
  return std::nullopt;
}

// Latin Extended-A pairs: in these runs the upper-case letter comes first.
bool evenIsUpper(char32_t c) {
  return (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177);
}
bool oddIsUpper(char32_t c) { return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E); }

}  // namespace

Decoded decodeFirst(std::string_view s) {
  if (s.empty()) return {0, 0};
  const engine::Utf8Char c = engine::DecodeUtf8Char(s, 0);
  // The cast keeps a byte such as 0xE9 at 233; a negative char would widen to a huge code point.
  if (c.length == 0) return {static_cast<unsigned char>(s[0]), 1};
  return {c.code, c.length};
}

// Invariant mapping: dotless ı becomes I, and i becomes I (not the Turkish İ).
char32_t toUpperInvariant(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  // 0x00F7 is the division sign; subtracting 0x20 would make it the multiplication sign.
  if ((c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)) return c - 0x20;
  if (c == 0x00FF) return 0x0178;
  // Must precede evenIsUpper, whose run holds 0x0131 and would turn it into 0x0130.
  if (c == 0x0131) return U'I';
  if (c == 0x017F) return U'S';
  if (evenIsUpper(c)) return (c % 2 == 1) ? c - 1 : c;
  if (oddIsUpper(c)) return (c % 2 == 0) ? c - 1 : c;
  // Final sigma has the same capital as 0x03C3; the range below would give 0x03A2, which is no
  // letter.
  if (c == 0x03C2) return 0x03A3;
  if (c >= 0x03B1 && c <= 0x03C9) return c - 0x20;
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  return c;
}

std::optional<double> numericValue(char32_t c) {
  if (auto d = digitValue(c)) return d;
  return otherNumber(c);
}

bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result views the caller's buffer, which must outlive it. Bytes of a multi-byte UTF-8
// character are 0x80 or above and fail isWhite, so none is cut.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && isWhite(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace kit::unicode
