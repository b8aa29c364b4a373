/*
 * Turns a double-quoted, backslash-escaped text into plain bytes in one forward pass. The scan
 * ends at the first unescaped quote or the first problem; on a problem, end stays 0 and text holds
 * what was read before it.
 */
#include "engine/core/quoted_text.h"

namespace engine {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

QuotedText ReadQuoted(std::string_view s, std::size_t open, Escapes escapes) {
  QuotedText q;
  const bool full = escapes == Escapes::Full;
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      q.end = i + 1;
      return q;
    }
    if (c != '\\') {
      q.text += c;
      continue;
    }
    // Steps onto the escaped character, so an escaped quote cannot close the text. A backslash
    // that ends the input counts as unterminated.
    if (++i >= s.size()) break;
    const char e = s[i];
    if (!full && (e == 'r' || e == 'x')) {
      q.problem = QuotedText::Problem::UnknownEscape;
      q.escape = e;
      return q;
    }
    switch (e) {
      case '\\': q.text += '\\'; break;
      case '"': q.text += '"'; break;
      case 'n': q.text += '\n'; break;
      case 't': q.text += '\t'; break;
      case 'r': q.text += '\r'; break;
      case 'x': {
        // A digit past the end reads as -1, like a non-hex one. For \x41, hi is 4 and lo is 1,
        // giving byte 65.
        const int hi = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
        const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          q.problem = QuotedText::Problem::BadHexEscape;
          return q;
        }
        q.text += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        q.problem = QuotedText::Problem::UnknownEscape;
        q.escape = e;
        return q;
    }
  }
  q.problem = QuotedText::Problem::Unterminated;
  return q;
}

}  // namespace engine
