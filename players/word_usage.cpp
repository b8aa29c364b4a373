/*
 * Loads word counts per language and turns a word into a rank. usageRank picks the language,
 * forLanguage loads its list on first use and keeps it, and rank looks the word up or places it by
 * hash behind the counted ones. The order of add calls sets the ranks, so the line order of a list
 * matters and the counts do not change a rank.
 */
#include "players/word_usage.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "language/language_controller.h"
#include "language/language_pack.h"
#include "language/language_texts.h"
#include "language/utf8.h"
#include "players/vocabulary.h"

#ifndef LETTERLOFT_PLAYERS_DATA_DIR
#define LETTERLOFT_PLAYERS_DATA_DIR "players/data"
#endif

namespace letterloft {

namespace {

// Number of words each letter tree holds (its root's count), summed over the lengths.
int commonWords(const LanguagePack& pack) {
  int n = 0;
  for (int len = kShortestWord; len <= kLongestWord; ++len) {
    const LetterTree& t = pack.tree(len);
    if (t.nodeCount() > 0) n += t.node(t.root()).c;
  }
  return n;
}

}  // namespace

double wordHash01(std::u32string_view word, std::string_view salt) {
  // FNV-1a over the salt and the letters, then a final mix so close words spread apart.
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  for (char c : salt) mix(static_cast<unsigned char>(c));
  // Separates salt from word, so salt "ab" with word "c" is mixed differently from "a" with "bc".
  mix(0xff);
  for (char32_t c : word) mix(c);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  // The top 53 bits fit a double exactly and reach at most 2^53 - 1, so the result stays below 1.
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

void WordUsage::add(std::u32string word, std::int64_t count) {
  const int rank = static_cast<int>(_rank.size()) + 1;
  // emplace leaves a repeated word at its first rank; the size does not grow, so the next new word
  // follows without a gap.
  _rank.emplace(std::move(word), Entry{rank, count});
}

WordUsage WordUsage::load(const std::filesystem::path& file) {
  WordUsage u;
  std::ifstream in(file, std::ios::binary);
  if (!in) return u;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    const auto space = line.find(' ');
    std::int64_t count = -1;
    if (space != std::string::npos && space > 0) {
      try {
        std::size_t used = 0;
        count = std::stoll(line.substr(space + 1), &used);
        // Rejects trailing characters: in "KEDI 12x" stoll uses 2 of the 3 after the space. A
        // carriage return, which binary mode leaves in, fails too.
        if (used != line.size() - space - 1) count = -1;
      } catch (const std::exception&) {
        count = -1;
      }
    }
    if (count < 0)
      throw std::runtime_error(file.string() + ":" + std::to_string(n) +
                               ": expected \"<WORD> <count>\", got \"" + line + "\"");
    u.add(DecodeUtf8(line.substr(0, space)), count);
  }
  return u;
}

std::filesystem::path WordUsage::fileOf(const std::string& code) {
  return std::filesystem::path(LETTERLOFT_PLAYERS_DATA_DIR) / code / "usage.txt";
}

const WordUsage& WordUsage::forLanguage(const std::string& code) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<WordUsage>> loaded;
  std::lock_guard<std::mutex> hold(lock);
  auto& slot = loaded[code];
  // Loading under the lock keeps two threads from reading a list twice. If load throws, the slot
  // stays null and the next call tries again.
  if (!slot) slot = std::make_unique<WordUsage>(load(fileOf(code)));
  return *slot;
}

std::int64_t WordUsage::count(std::u32string_view word) const {
  const auto it = _rank.find(std::u32string(word));
  return it == _rank.end() ? 0 : it->second.count;
}

int WordUsage::rank(const LanguagePack& pack, std::u32string_view word) const {
  if (const auto it = _rank.find(std::u32string(word)); it != _rank.end()) return it->second.rank;
  const int counted = static_cast<int>(_rank.size());
  const int common = commonWords(pack);
  const int all = static_cast<int>(pack.words.size());
  const double h = wordHash01(word, "usage");
  // With 1000 counted, 400 common and 5000 accepted words, h = 0.25 ranks a common word 1000 + 1 +
  // 100 = 1101 and another 1400 + 1 + 1150 = 2551.
  if (isCommonWord(pack, word)) return counted + 1 + static_cast<int>(h * std::max(common, 1));
  return counted + common + 1 + static_cast<int>(h * std::max(all - common, 1));
}

int usageRank(const LanguagePack& pack, std::u32string_view word) {
  const LanguageData* lang = LanguageController::_SelectedLanguage;
  // The last part of the language's folder path serves as its code; with no language selected,
  // tr-tr is used.
  const std::string code = lang ? lang->folder.filename().string() : std::string("tr-tr");
  return WordUsage::forLanguage(code).rank(pack, word);
}

}  // namespace letterloft
