#pragma once
// How well known a word is, as the simulated players read it: its rank in a list of words
// by how often they occur in real text. Every reader of word frequency goes through
// `usageRank`, so the list behind it can change without touching the players.
//
// The list of a language is players/data/<code>/usage.txt ("<WORD> <count>" per line,
// most frequent first; tools/word-usage-counts.py makes it). Words it never met rank
// after every counted word: the common ones (those the letter trees hold) first, then the
// rest of the accepted list, each spread evenly over its stretch by a hash of the word, so
// that a rank still orders them the same way in every run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace letterloft {

struct LanguagePack;

class WordUsage {
 public:
  WordUsage() = default;
  // Parses a usage list; throws std::runtime_error naming the file and line of a malformed
  // one. A missing file gives an empty list (every word then ranks by the fallback).
  [[nodiscard]] static WordUsage load(const std::filesystem::path& file);
  // The list of a language code ("tr-tr"), read once from the players' data folder.
  [[nodiscard]] static const WordUsage& forLanguage(const std::string& code);
  [[nodiscard]] static std::filesystem::path fileOf(const std::string& code);

  // How often the list met the word; 0 when never.
  [[nodiscard]] std::int64_t count(std::u32string_view word) const;
  // Words counted.
  [[nodiscard]] std::size_t size() const { return _rank.size(); }
  // 1 for the most frequent word, as described above. `pack` tells the common words and
  // the sizes of the stretches.
  [[nodiscard]] int rank(const LanguagePack& pack, std::u32string_view word) const;

  void add(std::u32string word, std::int64_t count);

 private:
  struct Entry {
    int rank = 0;
    std::int64_t count = 0;
  };
  std::unordered_map<std::u32string, Entry> _rank;
};

// The usage rank of `word` in the language the game has loaded (its usage list from
// WordUsage::forLanguage). The one function through which the players read frequency.
[[nodiscard]] int usageRank(const LanguagePack& pack, std::u32string_view word);
// A uniform number in [0, 1) fixed by the word and a salt: the same in every run.
[[nodiscard]] double wordHash01(std::u32string_view word, std::string_view salt);

}  // namespace letterloft
