/*
 * Walks the source text line by line, cuts each line down to its word, decodes it and keeps it
 * only when its length and letters pass and its upper-case form is new. Unsuitable words drop out
 * silently, while bad UTF-8 in a word stops the import. FormatWordList then writes words one per
 * line, the layout ReadWordList expects.
 */
#include "tools/dictionary/word_importer.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/word_list_reader.h"

namespace letterloft::dictionary {
namespace {

// The part of a line that names the word.
std::string_view EntryWord(std::string_view line, SourceFormat format) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // An entry "ev/aB" gives "ev". Without a separator find_first_of returns npos, and substr keeps
  // the whole line.
  if (format == SourceFormat::Hunspell) line = line.substr(0, line.find_first_of("/\t "));
  return line;
}

std::optional<std::u32string> Usable(const std::u32string& word, const Alphabet& alphabet) {
  if (word.size() < kShortestWord || word.size() > kLongestWord) return std::nullopt;
  std::u32string upper;
  for (const char32_t c : word) {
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

std::vector<std::u32string> ImportWords(std::string_view text, SourceFormat format,
                                        const Alphabet& alphabet, std::string_view source) {
  std::vector<std::u32string> words;
  std::unordered_set<std::u32string> seen;
  std::size_t number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    ++number;
    pos = end + 1;
    // Both number and pos have already moved on, so skipping the count neither repeats the line
    // nor shifts later line numbers.
    if (format == SourceFormat::Hunspell && number == 1 && IsCount(line)) continue;
    std::u32string word;
    try {
      // Only the word part is decoded, where ForEachLine would decode the whole line: what follows
      // a Hunspell separator need not be UTF-8.
      word = DecodeUtf8(EntryWord(line, format));
    } catch (const Utf8Error& e) {
      throw DictionaryError(std::string(source), number, e.what() + std::string(" of the line"));
    }
    // Duplicates are judged by the upper-case form. The set takes a copy, so the word can still be
    // moved into the result.
    if (auto upper = Usable(word, alphabet); upper && seen.insert(*upper).second) {
      words.push_back(std::move(*upper));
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
