/*
 * Turns the lines of a source dictionary into upper-case words of the game's alphabet. ImportWords
 * walks the text line by line, cuts out the entry's word, decodes it and hands it to a filter that
 * either spells it in capitals or drops it. A line with an unusable word is skipped silently,
 * while broken UTF-8 or a malformed fold line stops the run with a DictionaryError. The folds must
 * be parsed beforehand, as they reach the import through its rules.
 */
#include "tools/dictionary/word_importer.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_list_reader.h"

namespace letterloft::dictionary {
namespace {

// The part of a line that names the word.
std::string_view EntryWord(std::string_view line, SourceFormat format) {
  // The CR goes first: an entry without flags has no "/" to cut at and would keep it as a letter.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (format == SourceFormat::Hunspell) line = line.substr(0, line.find_first_of("/\t "));
  return line;
}

std::optional<std::u32string> Usable(const std::u32string& word, const Alphabet& alphabet,
                                     const SpellingRules& rules, bool anyLength) {
  if (word.empty()) return std::nullopt;
  // Sizes count code points, not bytes, so "şık" has 3 letters and passes. Folding swaps one
  // letter for one, so the length checked here is also the result's.
  if (!anyLength && (word.size() < kShortestWord || word.size() > kLongestWord))
    return std::nullopt;
  std::u32string upper;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char32_t c = word[i];
    // A capital first letter: its lower case, when the language writes words so.
    if (i == 0 && rules.capitalised && alphabet.indexOf(c)) {
      upper.push_back(c);
      continue;
    }
    // The fold runs before the upper-casing: with a fold é to e, "café" becomes CAFE. An
    // apostrophe or hyphen with neither fold nor pair drops the whole word.
    if (auto fold = rules.folds.find(c); fold != rules.folds.end()) c = fold->second;
    const auto u = alphabet.upperOf(c);
    if (!u) return std::nullopt;
    upper.push_back(*u);
  }
  return upper;
}

bool IsCount(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return !line.empty() &&
         std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::map<char32_t, char32_t> ParseLetterFolds(std::string_view text, const Alphabet& alphabet,
                                              std::string_view source) {
  std::map<char32_t, char32_t> folds;
  ForEachLine(text, source, [&](std::string_view, const std::u32string& line, std::size_t number) {
    if (line.empty() || line.front() == U'#') return;
    // A letter of the alphabet may not stand on the left, because Usable looks at the folds first
    // and would replace it everywhere.
    if (line.size() != 3 || line[1] != U' ' || alphabet.upperOf(line[0]) ||
        !alphabet.upperOf(line[2])) {
      throw DictionaryError(
          std::string(source), number,
          "expected \"<letter> <alphabet letter>\": a lower-case letter outside the "
          "alphabet, a space, a lower-case letter of it");
    }
    if (!folds.emplace(line[0], line[2]).second)
      throw DictionaryError(std::string(source), number, "this letter already folds");
  });
  return folds;
}

std::vector<std::u32string> ImportWords(std::string_view text, SourceFormat format,
                                        const Alphabet& alphabet, std::string_view source,
                                        const SpellingRules& rules, const OnWord& onWord,
                                        bool anyLength) {
  std::vector<std::u32string> words;
  std::unordered_set<std::u32string> seen;
  std::size_t number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    ++number;
    pos = end + 1;
    // Only an all-digit first line is skipped, so a list without a count keeps its first entry.
    if (format == SourceFormat::Hunspell && number == 1 && IsCount(line)) continue;
    std::u32string word;
    try {
      word = DecodeUtf8(EntryWord(line, format));
    } catch (const Utf8Error& e) {
      throw DictionaryError(std::string(source), number, e.what() + std::string(" of the line"));
    }
    if (auto upper = Usable(word, alphabet, rules, anyLength)) {
      // Called before the duplicate test, so repeats are reported too, and before the move below
      // empties the word.
      if (onWord) onWord(*upper, EntryWord(line, format));
      if (seen.insert(*upper).second) words.push_back(std::move(*upper));
    }
  }
  return words;
}

std::string FormatWordList(std::span<const std::u32string> words) {
  std::string out;
  for (const std::u32string& word : words) {
    out += EncodeUtf8(word);
    out += '\n';
  }
  return out;
}

}  // namespace letterloft::dictionary
