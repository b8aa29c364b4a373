#include "tools/dictionary/word_list_reader.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"

namespace letterloft::dictionary {
namespace {

std::string Describe(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (c < 0x20 || c == 0x7F) return code;
  return "'" + EncodeUtf8(c) + "' (" + code + ")";
}

// Empty when the line is a good word, else the problem.
std::string Check(std::string_view line, const std::u32string& word, const Alphabet& alphabet) {
  if (line.empty()) return "an empty line";
  if (line.find('\r') != std::string_view::npos) return "a carriage return in the line";
  for (const char32_t c : word) {
    if (alphabet.indexOf(c)) continue;
    if (alphabet.upperOf(c)) return Describe(c) + " is lower case; words are upper case";
    return Describe(c) + " is not a letter of the alphabet";
  }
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
  std::size_t number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    ++number;
    pos = end + 1;
    std::u32string word;
    try {
      word = DecodeUtf8(line);
    } catch (const Utf8Error& e) {
      throw DictionaryError(name, number, e.what() + std::string(" of the line"));
    }
    if (const std::string problem = Check(line, word, alphabet); !problem.empty()) {
      throw DictionaryError(name, number, problem);
    }
    const auto [it, added] = lineOf.emplace(word, number);
    if (!added) {
      throw DictionaryError(
          name, number,
          "\"" + std::string(line) + "\" already stands on line " + std::to_string(it->second));
    }
    words.push_back(std::move(word));
  }
  if (words.empty()) throw DictionaryError(name, "no words in the list");
  return words;
}

}  // namespace letterloft::dictionary
