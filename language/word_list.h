#pragma once
// The word list of a language: the list text split at every line feed (character 10) with
// nothing trimmed, so "A\nB\n" gives "A", "B" and a last, empty word, and a line with a
// carriage return or in lower case stays as it is and simply never matches a word built in
// the game. Words are held as code points, all letters in one buffer.
//
// contains() answers exactly what an ordinal comparison against every word would, through
// a hash index built once at load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/language_error.h"

namespace letterloft {

class WordList {
 public:
  // No words at all (not even the empty one).
  WordList() = default;

  // Throws WordListError naming source and the line of bytes that are not UTF-8.
  [[nodiscard]] static WordList Parse(std::string_view text, std::string_view source);

  [[nodiscard]] std::size_t size() const { return _ends.size(); }
  [[nodiscard]] std::u32string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : _ends[i - 1];
    return std::u32string_view(_letters).substr(begin, _ends[i] - begin);
  }
  [[nodiscard]] bool contains(std::u32string_view word) const;

  // Heap bytes held: letters, word ends and index.
  [[nodiscard]] std::size_t byteSize() const;

 private:
  void buildIndex();

  std::u32string _letters;            // every word's letters, one after the other
  std::vector<std::uint32_t> _ends;   // word i is _letters[_ends[i - 1], _ends[i])
  std::vector<std::uint32_t> _slots;  // open addressing: word index + 1, 0 when free
};

}  // namespace letterloft
