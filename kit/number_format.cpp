/*
 * Formats integers by a format string, trying two readings in turn. A letter with up to two digits
 * is a standard format, built from sign, digits and decimals; anything else is split into
 * placeholders and literals, which are then filled from right to left. Both work on the unsigned
 * magnitude and add the sign last, except hexadecimal, which prints the raw bits. Formats that
 * neither reading supports end in an ArgumentError.
 */
#include "kit/number_format.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "kit/argument_error.h"

namespace kit {

namespace {

[[noreturn]] void unsupported(const std::string& format) {
  throw ArgumentError("Unsupported numeric format \"" + format + "\"");
}

// Negating in unsigned arithmetic keeps the smallest long long valid; a plain -v would overflow
// there.
unsigned long long magnitude(long long v) {
  return v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

// Width is a minimum: "5" at width 3 becomes "005", longer digits stay whole, and the absent
// precision of -1 pads nothing.
std::string padded(std::string digits, int width) {
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

std::string grouped(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes where a multiple of three digits remains: 1234567 breaks before the 2 and the
    // 5. The i > 0 test keeps 123456 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string hex(unsigned long long v, bool upper) {
  const char* d = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // The body runs before the test so that 0 yields "0" and not an empty string.
  do {
    out.insert(out.begin(), d[v % 16]);
    v /= 16;
  } while (v);
  return out;
}

// A letter and up to two digits of precision; -1 when absent.
bool parseStandard(const std::string& f, char& letter, int& precision) {
  // The length limit leaves at most two digits for stoi, so it cannot overflow. The cast is needed
  // because isalpha is undefined for negative char values.
  if (f.empty() || !std::isalpha(static_cast<unsigned char>(f[0])) || f.size() > 3) return false;
  for (std::size_t i = 1; i < f.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
  letter = f[0];
  precision = f.size() > 1 ? std::stoi(f.substr(1)) : -1;
  return true;
}

std::string standard(long long value, char letter, int precision, const std::string& format) {
  const std::string sign = value < 0 ? "-" : "";
  const std::string digits = std::to_string(magnitude(value));
  const auto decimals = [&](int def) {
    const int n = precision < 0 ? def : precision;
    return n > 0 ? "." + std::string(static_cast<std::size_t>(n), '0') : std::string();
  };
  switch (letter) {
    case 'G':
    case 'g':
      return sign + digits;
    case 'D':
    case 'd':
      // The sign stays outside the padding, so -5 with D3 gives "-005".
      return sign + padded(digits, precision);
    case 'F':
    case 'f':
      return sign + digits + decimals(2);
    case 'N':
    case 'n':
      return sign + grouped(digits) + decimals(2);
    case 'X':
    case 'x':
      // No sign is used: -1 converts to all bits set and prints as sixteen F digits.
      return padded(hex(static_cast<unsigned long long>(value), letter == 'X'), precision);
    default:
      unsupported(format);
  }
}

struct Piece {
  bool placeholder;
  char c;  // '0' or '#' for placeholders, the literal character otherwise
};

std::vector<Piece> parseCustom(const std::string& f) {
  std::vector<Piece> out;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '0' || c == '#') {
      out.push_back({true, c});
    } else if (c == '\\' && i + 1 < f.size()) {
      out.push_back({false, f[++i]});
    } else if (c == '\'' || c == '"') {
      const std::size_t end = f.find(c, i + 1);
      if (end == std::string::npos) unsupported(f);
      for (std::size_t j = i + 1; j < end; ++j) out.push_back({false, f[j]});
      i = end;
    } else if (c == '.' || c == ',' || c == '%' || c == ';' || c == 'E' || c == 'e') {
      unsupported(f);
    } else {
      out.push_back({false, c});
    }
  }
  return out;
}

// Digits fill the placeholders from the right; extra digits go at the leftmost one.
std::string custom(long long value, const std::string& format) {
  const std::vector<Piece> pieces = parseCustom(format);
  std::string digits = std::to_string(magnitude(value));
  std::size_t firstPlaceholder = pieces.size();
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].placeholder) {
      firstPlaceholder = i;
      break;
    }
  if (value == 0) digits.clear();  // a zero shows only through '0' placeholders
  std::string out;
  // For 12345 and "00:00" the walk places 5, 4, the colon and 3, then the leftmost placeholder
  // takes the remaining "12", giving "123:45".
  for (std::size_t i = pieces.size(); i-- > 0;) {
    const Piece& p = pieces[i];
    if (!p.placeholder) {
      out.insert(out.begin(), p.c);
    } else if (i == firstPlaceholder) {
      out.insert(0, digits.empty() && p.c == '0' ? std::string("0") : digits);
      digits.clear();
    } else if (!digits.empty()) {
      out.insert(out.begin(), digits.back());
      digits.pop_back();
    } else if (p.c == '0') {
      out.insert(out.begin(), '0');
    }
  }
  if (firstPlaceholder == pieces.size()) return out;  // all literal
  // The minus goes before leading literals too, so -5 with "(0)" gives "-(5)". A format without
  // placeholders has already returned, unsigned.
  return (value < 0 ? "-" : "") + out;
}

}  // namespace

std::string FormatInteger(long long value, const std::string& format) {
  char letter = 0;
  int precision = -1;
  if (format.empty()) return std::to_string(value);
  // The standard reading goes first, so a lone letter is taken as a format code and not as literal
  // text.
  if (parseStandard(format, letter, precision)) return standard(value, letter, precision, format);
  return custom(value, format);
}

}  // namespace kit
