/*
 * Decodes the list text into one letter buffer plus the end offset of each word, then builds a
 * hash index of word numbers over them. The index stores no text: a probe compares the words'
 * letters, so a hash collision can't give a false match. Parse must fill both arrays before
 * buildIndex, which reads words through them.
 */
#include "language/word_list.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

#include "language/utf8.h"

namespace letterloft {
namespace {

std::size_t Hash(std::u32string_view word) { return std::hash<std::u32string_view>{}(word); }

// Code points in text, not counting line feeds; exact for well-formed UTF-8.
std::size_t CountLetters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char b) {
    return (static_cast<unsigned char>(b) & 0xC0u) != 0x80u && b != '\n';
  }));
}

}  // namespace

WordList WordList::Parse(std::string_view text, std::string_view source) {
  // Word ends and word numbers are stored in 32 bits; this bound on the bytes keeps both in range.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
    throw WordListError(std::string(source), 1, "the word list is larger than 4 GiB");
  }
  WordList list;
  list._letters.reserve(CountLetters(text));
  list._ends.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t lineStart = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == '\n') {
      list._ends.push_back(static_cast<std::uint32_t>(list._letters.size()));
      lineStart = ++pos;
      continue;
    }
    const Utf8Char c = byte < 0x80 ? Utf8Char{byte, 1} : DecodeUtf8Char(text, pos);
    if (c.length == 0) {
      throw WordListError(
          std::string(source), list._ends.size() + 1,
          "malformed UTF-8 at byte " + std::to_string(pos - lineStart) + " of the line");
    }
    list._letters.push_back(c.code);
    pos += c.length;
  }
  // What follows the last line feed is a word too, so even an empty text gives one empty word.
  list._ends.push_back(static_cast<std::uint32_t>(list._letters.size()));
  list.buildIndex();
  return list;
}

void WordList::buildIndex() {
  // Twice as many slots as words keeps linear probes short.
  _slots.assign(std::max<std::size_t>(16, std::bit_ceil(2 * size())), 0);
  // The slot count is a power of two, so the mask wraps a probe round: 9 words give 32 slots. At
  // least half stay free, which ends every search.
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t i = 0; i < size(); ++i) {
    const std::u32string_view word = (*this)[i];
    std::size_t slot = Hash(word) & mask;
    while (_slots[slot] != 0 && (*this)[_slots[slot] - 1] != word) slot = (slot + 1) & mask;
    // A repeated word stops at its first copy and keeps that number.
    if (_slots[slot] == 0) _slots[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

bool WordList::contains(std::u32string_view word) const {
  // A default-made list has no slots to probe.
  if (_slots.empty()) return false;
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t slot = Hash(word) & mask; _slots[slot] != 0; slot = (slot + 1) & mask) {
    if ((*this)[_slots[slot] - 1] == word) return true;
  }
  return false;
}

std::size_t WordList::byteSize() const {
  return _letters.capacity() * sizeof(char32_t) + _ends.capacity() * sizeof(std::uint32_t) +
         _slots.capacity() * sizeof(std::uint32_t);
}

}  // namespace letterloft
