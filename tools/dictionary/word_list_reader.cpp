/*
 * Checks a word list while reading it and stops at the first problem. ForEachLine splits and
 * decodes the text, Check judges each line, and a map from word to line number finds repeats. A
 * line therefore either adds exactly one word or throws, which keeps a word's index one below its
 * line number; CheckCommonAreAccepted relies on that.
 */
#include "tools/dictionary/word_list_reader.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/text_files.h"

namespace letterloft::dictionary {
namespace {

// Gives 'a' as "'a' (U+0061)", but a control character by its code alone, since printing it raw
// would garble the message.
std::string Describe(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (c < 0x20 || c == 0x7F) return code;
  return "'" + EncodeUtf8(c) + "' (" + code + ")";
}

// Empty when the line is a good word, else the problem.
std::string Check(std::string_view line, const std::u32string& word, const Alphabet& alphabet) {
  if (line.empty()) return "an empty line";
  // Tested before the letters, so that a file with CR LF line ends gets this plain reason.
  // ImportWords drops such a carriage return instead; here it is an error.
  if (line.find('\r') != std::string_view::npos) return "a carriage return in the line";
  for (const char32_t c : word) {
    if (alphabet.indexOf(c)) continue;
    if (alphabet.upperOf(c)) return Describe(c) + " is lower case; words are upper case";
    return Describe(c) + " is not a letter of the alphabet";
  }
  // Counts code points, not UTF-8 bytes. The message spells out 3 and 7 itself, so it has to
  // change along with the two constants.
  if (word.size() < kShortestWord || word.size() > kLongestWord) {
    return "the word has " + std::to_string(word.size()) + " letters; 3 to 7 expected";
  }
  return {};
}

}  // namespace

std::vector<std::u32string> ReadWordList(std::string_view text, const Alphabet& alphabet,
                                         std::string_view source) {
  const std::string name(source);
  std::vector<std::u32string> words;
  std::unordered_map<std::u32string, std::size_t> lineOf;
  auto each = [&](std::string_view line, const std::u32string& decoded, std::size_t number) {
    std::u32string word = decoded;
    if (const std::string problem = Check(line, word, alphabet); !problem.empty()) {
      throw DictionaryError(name, number, problem);
    }
    // For a word already in the map, emplace leaves the entry alone, so it->second is still the
    // line where the word first stood.
    const auto [it, added] = lineOf.emplace(word, number);
    if (!added) {
      throw DictionaryError(
          name, number,
          "\"" + std::string(line) + "\" already stands on line " + std::to_string(it->second));
    }
    words.push_back(std::move(word));
  };
  ForEachLine(text, source, each, " of the line");
  // Reached without words only when text is empty, as an empty line has already thrown.
  if (words.empty()) throw DictionaryError(name, "no words in the list");
  return words;
}

}  // namespace letterloft::dictionary
