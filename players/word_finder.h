#pragma once
// The simulated players' dictionary look-up: which real word of a given length can be spelled
// from a prefix already in the word bar plus letters available on the field.
//
// Words of 3..7 letters are indexed once per word list: sorted per length (a prefix is a
// contiguous range) with a bit mask of the letters each holds, so a word needing a letter
// that is not on the field is rejected with one AND before its letters are counted.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace letterloft {

class WordList;

class WordFinder {
 public:
  // Letters are mapped to at most this many slots; words with other letters are left out.
  static constexpr int kSlots = 64;

  // Letters available, by letter.
  class Counts {
   public:
    void add(char32_t letter, int n = 1) { _counts[letter] += n; }
    [[nodiscard]] int count(char32_t letter) const {
      auto it = _counts.find(letter);
      return it == _counts.end() ? 0 : it->second;
    }
    [[nodiscard]] const std::unordered_map<char32_t, int>& all() const { return _counts; }

   private:
    std::unordered_map<char32_t, int> _counts;
  };

  // Which words of the list to index (all of 3..7 letters when empty).
  using Keep = std::function<bool(std::u32string_view)>;

  WordFinder() = default;
  explicit WordFinder(const WordList& words, const Keep& keep = {});

  // A word of `length` letters that starts with `prefix` and whose other letters all are
  // in `available` (each as often as the word needs it); `pick(n)` chooses one of the n
  // such words (an index in [0, n), called once); empty when there is none.
  [[nodiscard]] std::u32string find(int length, std::u32string_view prefix, const Counts& available,
                                    const std::function<int(int)>& pick) const;
  // Every such word, in the list's order.
  [[nodiscard]] std::vector<std::u32string> findAll(int length, std::u32string_view prefix,
                                                    const Counts& available) const;
  // Whether `word` (of its length) can still be finished from `prefix` with `available`.
  [[nodiscard]] static bool completes(std::u32string_view word, std::u32string_view prefix,
                                      const Counts& available);
  // Whether any indexed word of `length` starts with `prefix`.
  [[nodiscard]] bool hasPrefix(int length, std::u32string_view prefix) const;
  [[nodiscard]] std::size_t size(int length) const;

 private:
  struct Entry {
    std::u32string word;
    std::uint64_t mask = 0;
  };
  [[nodiscard]] std::uint64_t maskOf(std::u32string_view letters, bool& known) const;
  [[nodiscard]] const std::vector<Entry>* byLength(int length) const;
  [[nodiscard]] std::vector<const std::u32string*> choices(int length, std::u32string_view prefix,
                                                           const Counts& available) const;

  std::unordered_map<char32_t, int> _slot;
  std::array<std::vector<Entry>, 8> _words;  // index = word length (3..7 used)
};

}  // namespace letterloft
