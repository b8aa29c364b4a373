#pragma once
// Reads a committed word list (assets/languages/<code>/words.txt) for the builder, strictly:
// one word per line, lines ended by a line feed (the last one may lack it), every word of
// 3 to 7 upper-case letters of the alphabet, each word once. Anything else stops the build
// with the file and line, so a bad edit never turns into a quietly wrong tree.
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictionary/alphabet.h"

namespace letterloft::dictionary {

inline constexpr std::size_t kShortestWord = 3;
inline constexpr std::size_t kLongestWord = 7;

// The words in file order. Throws DictionaryError naming source and line.
[[nodiscard]] std::vector<std::u32string> ReadWordList(std::string_view text,
                                                       const Alphabet& alphabet,
                                                       std::string_view source);

}  // namespace letterloft::dictionary
