/*
 * Parses the alphabet text into two parallel strings, upper and lower case, and answers lookups by
 * searching them. The line order is kept, so a letter's index is its alphabet position.
 */
#include "tools/dictionary/alphabet.h"

#include <algorithm>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/text_files.h"

namespace letterloft::dictionary {
namespace {

// The tree writer puts letters into JSON keys unescaped, which quotes, backslashes and control
// characters would break, and uses "$" as its own end-of-word key.
bool Forbidden(char32_t c) {
  return c <= 0x20 || c == 0x7F || c == U'$' || c == U'"' || c == U'\\';
}

}  // namespace

Alphabet Alphabet::Parse(std::string_view text, std::string_view source) {
  const std::string name(source);
  Alphabet alphabet;
  ForEachLine(text, source, [&](std::string_view, const std::u32string& letters, std::size_t number) {
    // Counted in code points, so a letter made of a base and a combining mark is refused.
    if (letters.size() != 3 || letters[1] != U' ' || Forbidden(letters[0]) ||
        Forbidden(letters[2]) || letters[0] == letters[2]) {
      throw DictionaryError(name, number,
                            "expected \"<upper> <lower>\": two different letters, one space");
    }
    // Both letters are looked up in both columns, so a character has one position and one case:
    // after "A a", the line "B a" throws.
    const char32_t upper = letters[0];
    const char32_t lower = letters[2];
    if (alphabet._upper.find(upper) != std::u32string::npos ||
        alphabet._lower.find(upper) != std::u32string::npos ||
        alphabet._upper.find(lower) != std::u32string::npos ||
        alphabet._lower.find(lower) != std::u32string::npos) {
      throw DictionaryError(name, number, "a letter of this line stands on an earlier line");
    }
    alphabet._upper.push_back(upper);
    alphabet._lower.push_back(lower);
  });
  if (alphabet._upper.empty()) throw DictionaryError(name, "no letters in the alphabet");
  return alphabet;
}

std::optional<std::size_t> Alphabet::indexOf(char32_t upper) const {
  const std::size_t i = _upper.find(upper);
  if (i == std::u32string::npos) return std::nullopt;
  return i;
}

std::optional<char32_t> Alphabet::upperOf(char32_t lower) const {
  const std::size_t i = _lower.find(lower);
  if (i == std::u32string::npos) return std::nullopt;
  return _upper[i];
}

std::optional<char32_t> Alphabet::lowerOf(char32_t upper) const {
  const std::size_t i = _upper.find(upper);
  if (i == std::u32string::npos) return std::nullopt;
  return _lower[i];
}

}  // namespace letterloft::dictionary
