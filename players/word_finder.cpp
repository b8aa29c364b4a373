/*
 * Indexes words by length once, then answers prefix queries against that index. The constructor
 * gives each letter a bit when it first turns up, stores the kept words with their masks, then
 * sorts; after that the queries only read. choices does the search, and find and findAll copy
 * words out of its result. Binary search reaches the run of words with the prefix, masks discard
 * those with a missing letter, and completes checks how often each letter is needed.
 */
#include "players/word_finder.h"

#include <algorithm>

#include "language/word_list.h"

namespace letterloft {

namespace {

constexpr int kShortest = 3;
constexpr int kLongest = 7;

}  // namespace

WordFinder::WordFinder(const WordList& words, const Keep& keep) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::u32string_view w = words[i];
    if (w.size() < kShortest || w.size() > kLongest) continue;
    if (keep && !keep(w)) continue;
    bool known = true;
    for (char32_t c : w) {
      if (_slot.count(c)) continue;
      // A word needing a new letter once all slots are taken is dropped, as one more would not fit
      // the 64-bit mask.
      if (static_cast<int>(_slot.size()) >= kSlots) {
        known = false;
        break;
      }
      const int slot = static_cast<int>(_slot.size());
      _slot[c] = slot;
    }
    if (!known) continue;
    _words[w.size()].push_back({std::u32string(w), maskOf(w, known)});
  }
  for (auto& list : _words) {
    // std::unique removes only neighbours, so the sort comes first; the binary searches rely on
    // the same order.
    std::sort(list.begin(), list.end(),
              [](const Entry& a, const Entry& b) { return a.word < b.word; });
    list.erase(std::unique(list.begin(), list.end(),
                           [](const Entry& a, const Entry& b) { return a.word == b.word; }),
               list.end());
  }
}

std::uint64_t WordFinder::maskOf(std::u32string_view letters, bool& known) const {
  std::uint64_t mask = 0;
  known = true;
  for (char32_t c : letters) {
    auto it = _slot.find(c);
    if (it == _slot.end()) {
      known = false;
      continue;
    }
    // Repeats set the same bit: with A, B, C in slots 0, 1, 2, both CAB and ABACA give 7.
    mask |= std::uint64_t{1} << it->second;
  }
  return mask;
}

const std::vector<WordFinder::Entry>* WordFinder::byLength(int length) const {
  // Checked before the cast, which would turn a negative length into a huge index.
  if (length < kShortest || length > kLongest) return nullptr;
  return &_words[static_cast<std::size_t>(length)];
}

std::size_t WordFinder::size(int length) const {
  const auto* list = byLength(length);
  return list ? list->size() : 0;
}

bool WordFinder::completes(std::u32string_view word, std::u32string_view prefix,
                           const Counts& available) {
  if (word.size() < prefix.size() || word.substr(0, prefix.size()) != prefix) return false;
  // Words are at most 7 letters: a count of each needed letter against the field is cheap.
  std::u32string rest(word.substr(prefix.size()));
  // Sorting puts equal letters together. For LETTER after LE the rest becomes ERTT, which needs
  // one E, one R and two T; a single T available fails. Prefix letters are not charged to
  // `available`.
  std::sort(rest.begin(), rest.end());
  for (std::size_t i = 0; i < rest.size();) {
    std::size_t j = i;
    while (j < rest.size() && rest[j] == rest[i]) ++j;
    if (available.count(rest[i]) < static_cast<int>(j - i)) return false;
    i = j;
  }
  return true;
}

bool WordFinder::hasPrefix(int length, std::u32string_view prefix) const {
  const auto* list = byLength(length);
  if (!list) return false;
  // If any word has the prefix, the first word not less than it does too, so one look is enough.
  auto it = std::lower_bound(
      list->begin(), list->end(), prefix,
      [](const Entry& e, std::u32string_view p) { return std::u32string_view(e.word) < p; });
  return it != list->end() && std::u32string_view(it->word).substr(0, prefix.size()) == prefix;
}

std::vector<const std::u32string*> WordFinder::choices(int length, std::u32string_view prefix,
                                                       const Counts& available) const {
  std::vector<const std::u32string*> out;
  const auto* list = byLength(length);
  if (!list || prefix.size() > static_cast<std::size_t>(length)) return out;
  std::uint64_t fieldMask = 0;
  for (const auto& [c, n] : available.all()) {
    auto it = _slot.find(c);
    // A count may be zero, and a letter without a slot is in no indexed word; neither adds a bit.
    if (n > 0 && it != _slot.end()) fieldMask |= std::uint64_t{1} << it->second;
  }
  bool known = true;
  const std::uint64_t prefixMask = maskOf(prefix, known);
  if (!known) return out;
  const auto less = [](const Entry& e, std::u32string_view p) {
    return std::u32string_view(e.word) < p;
  };
  // The words with the prefix are one run of the sorted list.
  for (auto it = std::lower_bound(list->begin(), list->end(), prefix, less);
       it != list->end() && std::u32string_view(it->word).substr(0, prefix.size()) == prefix;
       ++it) {
    // A letter of the word that is neither on the field nor in the prefix rules it out.
    if ((it->mask & ~(fieldMask | prefixMask)) != 0) continue;
    if (!completes(it->word, prefix, available)) continue;
    // Points into the index, so the result holds only while this finder stays alive and unchanged.
    out.push_back(&it->word);
  }
  return out;
}

std::vector<std::u32string> WordFinder::findAll(int length, std::u32string_view prefix,
                                                const Counts& available) const {
  std::vector<std::u32string> out;
  for (const std::u32string* w : choices(length, prefix, available)) out.push_back(*w);
  return out;
}

std::u32string WordFinder::find(int length, std::u32string_view prefix, const Counts& available,
                                const std::function<int(int)>& pick) const {
  const auto found = choices(length, prefix, available);
  if (found.empty()) return {};
  const int n = static_cast<int>(found.size());
  // The list is not empty here, so the upper bound is at least 0; a pick out of range moves to the
  // nearest end.
  const int i = std::clamp(pick(n), 0, n - 1);
  return *found[static_cast<std::size_t>(i)];
}

}  // namespace letterloft
