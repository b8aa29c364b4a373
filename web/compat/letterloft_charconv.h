// The floating-point conversions of <charconv> on top of the C library, for a C++ library
// that lacks them (see web/compat/charconv). Apart from std, so the desktop tests can hold
// them to a full <charconv>.
//
// to_chars without a format writes the shortest text that reads back to the same value,
// fixed or scientific, whichever is shorter (fixed on a tie), as the standard asks;
// from_chars takes what the standard allows (an optional '-', no leading space or '+',
// inf, infinity and nan in any case) and reports out-of-range values without storing them.
// The C library's "C" locale is the one in use (the only one emscripten has).
#pragma once
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace letterloft::charconv_compat {

using std::chars_format;
using std::errc;
using std::from_chars_result;
using std::string;
using std::to_chars_result;

inline to_chars_result put(char* first, char* last, const string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc{}};
}

inline bool special(double v, string& out) {
  if (std::isnan(v)) out = std::signbit(v) ? "-nan" : "nan";
  else if (std::isinf(v)) out = v < 0 ? "-inf" : "inf";
  else return false;
  return true;
}

// The shortest round trip: the fewest significant digits that read back as `v`, laid out
// fixed or scientific.
template <class T>
string shortest(T v) {
  string out;
  if (special(static_cast<double>(v), out)) return out;
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  const int most = sizeof(T) == sizeof(float) ? 9 : 17;
  int digits = 1;
  for (; digits < most; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
    const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                              : static_cast<T>(std::strtod(buf, nullptr));
    if (back == v) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
  const string sci = buf;
  // Digits and exponent of the scientific form, for the fixed one.
  const std::size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') mantissa += sci[i];
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const int n = static_cast<int>(mantissa.size());
  string fixed = negative ? "-" : "";
  if (exponent >= n - 1) {
    // A whole number: every fixed form has all its digits, and the closest one is the
    // value itself.
    char whole[320];  // the largest double has 309 digits
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             mantissa.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed += "0." + string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  }
  return fixed.size() <= sci.size() ? fixed : sci;
}

// The length of the longest prefix of [first, last) that is a number in `fmt`; 0 if none.
inline std::size_t scan(const char* first, const char* last, chars_format fmt) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  const auto word = [&](const char* w) {
    const std::size_t len = std::strlen(w);
    if (static_cast<std::size_t>(last - p) < len) return false;
    for (std::size_t i = 0; i < len; ++i)
      if ((p[i] | 0x20) != w[i]) return false;
    return true;
  };
  if (word("infinity")) return static_cast<std::size_t>(p + 8 - first);
  if (word("inf")) return static_cast<std::size_t>(p + 3 - first);
  if (word("nan")) {
    const char* q = p + 3;
    if (q < last && *q == '(') {
      const char* r = q + 1;
      while (r < last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
      if (r < last && *r == ')') q = r + 1;
    }
    return static_cast<std::size_t>(q - first);
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t digits = 0;
  while (p < last && isDigit(*p)) ++p, ++digits;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && isDigit(*p)) ++p, ++digits;
  }
  if (digits == 0) return 0;
  const bool exponentAllowed = fmt != chars_format::fixed;
  const bool exponentRequired = fmt == chars_format::scientific;
  if (exponentAllowed && p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && isDigit(*q)) {
      while (q < last && isDigit(*q)) ++q;
      return static_cast<std::size_t>(q - first);
    }
  }
  return exponentRequired ? 0 : static_cast<std::size_t>(p - first);
}

template <class T>
from_chars_result parse(const char* first, const char* last, T& value, chars_format fmt) {
  const std::size_t n = scan(first, last, fmt);
  if (n == 0) return {first, errc::invalid_argument};
  const string text(first, n);
  errno = 0;
  const T v = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), nullptr))
                                         : static_cast<T>(std::strtod(text.c_str(), nullptr));
  if (errno == ERANGE) return {first + n, errc::result_out_of_range};
  value = v;
  return {first + n, errc{}};
}

inline to_chars_result printed(char* first, char* last, double v, chars_format fmt, int precision) {
  string out;
  if (!special(v, out)) {
    const char* spec = fmt == chars_format::fixed ? "%.*f" : fmt == chars_format::scientific ? "%.*e" : "%.*g";
    const int size = std::snprintf(nullptr, 0, spec, precision, v);
    out.resize(static_cast<std::size_t>(size) + 1);
    std::snprintf(out.data(), out.size(), spec, precision, v);
    out.resize(static_cast<std::size_t>(size));
  }
  return put(first, last, out);
}

}  // namespace letterloft::charconv_compat
