#pragma once
// Turns a source dictionary into a word list for the game: Debian's hunspell-tr
// (/usr/share/hunspell/tr_TR.dic) for "tr-tr", Debian's wamerican
// (/usr/share/dict/american-english) for "en-us".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictionary/alphabet.h"

namespace letterloft::dictionary {

enum class SourceFormat {
  Hunspell,  // a .dic file: an entry count on the first line, then "word/flags" entries
  Plain,     // one word per line
};

// The words the game can use, in source order, each once: the word of every entry (a
// hunspell entry's text before '/'), kept when it has 3 to 7 letters that are all
// lower-case letters of the alphabet, and upper-cased through the alphabet's pairs (so the
// Turkish i becomes İ and ı becomes I). Names, abbreviations, words with an apostrophe or
// a hyphen and foreign letters are left out. A line ending in CR LF counts as ending in LF.
// Throws DictionaryError naming source and line for bytes that are not UTF-8.
[[nodiscard]] std::vector<std::u32string> ImportWords(std::string_view text, SourceFormat format,
                                                      const Alphabet& alphabet,
                                                      std::string_view source);

// The text of a committed word list: every word and a line feed after it.
[[nodiscard]] std::string FormatWordList(std::span<const std::u32string> words);

}  // namespace letterloft::dictionary
