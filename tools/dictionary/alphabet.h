#pragma once
// The letters of a language, in alphabet order, each with its lower-case form. The order is
// the order of children in the letter trees and of the letter weights. Read from
// assets/languages/<code>/alphabet.txt: one line per letter, "<upper> <lower>", e.g. the
// Turkish "I ı" and "İ i", which carry the language's own case rules.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace letterloft::dictionary {

class Alphabet {
 public:
  // Throws DictionaryError naming source and line. A letter may not be a space, '$', '"',
  // '\' or a control character, nor stand twice in either column.
  [[nodiscard]] static Alphabet Parse(std::string_view text, std::string_view source);

  // The upper-case letters, in alphabet order.
  [[nodiscard]] const std::u32string& letters() const { return _upper; }
  // Position of an upper-case letter, none for anything else.
  [[nodiscard]] std::optional<std::size_t> indexOf(char32_t upper) const;
  // The upper-case letter of a lower-case one, none for anything else.
  [[nodiscard]] std::optional<char32_t> upperOf(char32_t lower) const;
  // The lower-case letter of an upper-case one, none for anything else.
  [[nodiscard]] std::optional<char32_t> lowerOf(char32_t upper) const;

 private:
  std::u32string _upper;
  std::u32string _lower;  // _lower[i] is the lower case of _upper[i]
};

}  // namespace letterloft::dictionary
