#pragma once
// Reading a double-quoted text with backslash escapes, for the settings file and the
// command line's string values.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class Escapes {
  Basic,  // \" \\ \n \t
  Full,   // those, \r and \xHH (two hex digits: one byte)
};

struct QuotedText {
  enum class Problem { None, Unterminated, UnknownEscape, BadHexEscape };
  std::string text;          // the text between the quotes, escapes resolved
  std::size_t end = 0;       // the position just after the closing quote
  Problem problem = Problem::None;
  char escape = 0;           // with UnknownEscape: the character after the backslash
};

// The value of a hexadecimal digit (either case); -1 for any other character.
[[nodiscard]] int HexDigit(char c);

// Reads the quoted text whose opening quote is at `open` in `s`.
[[nodiscard]] QuotedText ReadQuoted(std::string_view s, std::size_t open, Escapes escapes);

}  // namespace engine
