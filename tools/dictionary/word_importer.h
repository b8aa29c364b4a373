#pragma once
// Turns a source dictionary into a word list for the game: Debian's hunspell-tr
// (/usr/share/hunspell/tr_TR.dic) for "tr-tr", Debian's wamerican
// (/usr/share/dict/american-english) for "en-us".
#include <functional>
#include <map>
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

// How a language's sources spell its words beyond the alphabet's letters.
struct SpellingRules {
  // Letters outside the alphabet written as one of it (French é -> e, Spanish á -> a): the
  // game's letters leave accents out where the language does not count them as letters.
  // Lower-case letters both; from letter-folds.txt ("<letter> <alphabet letter>" a line).
  std::map<char32_t, char32_t> folds;
  // A word written with a capital first letter and the rest in lower case is a word too
  // (German nouns); without this such a word is a name and drops out. All capitals always do.
  bool capitalised = false;
};

// Reads letter-folds.txt: "<letter> <alphabet letter>" a line, both lower case, the first
// outside the alphabet; "#" comments. Throws DictionaryError naming source and line.
[[nodiscard]] std::map<char32_t, char32_t> ParseLetterFolds(std::string_view text,
                                                            const Alphabet& alphabet,
                                                            std::string_view source);

// Called for every usable line with the word as the lists hold it and as the line spells
// it (UTF-8), also for a word already met.
using OnWord = std::function<void(const std::u32string& word, std::string_view spelled)>;

// The words the game can use, in source order, each once: the word of every entry (a
// hunspell entry's text before '/'), kept when it has 3 to 7 letters that are all
// lower-case letters of the alphabet, and upper-cased through the alphabet's pairs (so the
// Turkish i becomes İ and ı becomes I). Names, abbreviations, words with an apostrophe or
// a hyphen and foreign letters are left out. A line ending in CR LF counts as ending in LF.
// Throws DictionaryError naming source and line for bytes that are not UTF-8.
// With `rules`, folded letters and (when allowed) a capital first letter are taken too.
[[nodiscard]] std::vector<std::u32string> ImportWords(
    std::string_view text, SourceFormat format, const Alphabet& alphabet, std::string_view source,
    const SpellingRules& rules = {}, const OnWord& onWord = {}, bool anyLength = false);

// The text of a committed word list: every word and a line feed after it.
[[nodiscard]] std::string FormatWordList(std::span<const std::u32string> words);

}  // namespace letterloft::dictionary
