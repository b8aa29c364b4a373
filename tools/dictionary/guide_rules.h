#pragma once
// The rules that keep the guide clean: the common list (and so the letter trees) holds no
// blocked word and no word that is only a more frequent word typed without the language's
// own letters. Both lists of a language's folder are reviewed text files:
//
// blocked.txt: vulgar words and slurs. One entry a line, in the upper-case letters of the
//   alphabet; "#" starts a comment, blank lines are skipped.
//     WORD     blocks WORD itself;
//     WORD*    blocks every word that begins with WORD (its inflected forms);
//     +WORD    never blocks WORD, although a "*" entry matches it (a word that only happens
//              to begin like a blocked one: Turkish SIÇAN, "rat", beside SIÇ*).
//   The word check still accepts a blocked word (it is a real word); the guide never leads
//   to it, as it is never in the common list nor in a tree.
//
// letter-variants.txt: "<letter> <plain letter>" a line, e.g. "Ş S": the letter a writer
//   without the language's keyboard types instead. Two words that are the same once every
//   letter is replaced by its plain letter are variants of each other.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/dictionary/alphabet.h"
#include "tools/dictionary/word_lists.h"

namespace letterloft::dictionary {

class BlockList {
 public:
  // Throws DictionaryError naming source and line for a malformed entry (a letter outside
  // the alphabet, a lower-case letter, a "*" inside a word, an empty word).
  [[nodiscard]] static BlockList Parse(std::string_view text, const Alphabet& alphabet,
                                       std::string_view source);
  [[nodiscard]] bool blocks(const std::u32string& word) const;
  [[nodiscard]] bool empty() const { return _words.empty() && _prefixes.empty(); }

 private:
  std::unordered_set<std::u32string> _words, _allowed;
  std::vector<std::u32string> _prefixes;
};

class LetterVariants {
 public:
  // Throws DictionaryError naming source and line: each line two letters of the alphabet,
  // a letter at most once on the left.
  [[nodiscard]] static LetterVariants Parse(std::string_view text, const Alphabet& alphabet,
                                            std::string_view source);
  // The word with every letter replaced by its plain letter (letters without one stay).
  [[nodiscard]] std::u32string plain(const std::u32string& word) const;
  // Whether `word` is `other` with one or more letters replaced by their plain letters
  // (SİMDİ of ŞİMDİ, KAPİ of KAPI), as a writer without the keyboard types it.
  [[nodiscard]] bool plainer(const std::u32string& word, const std::u32string& other) const;
  [[nodiscard]] bool empty() const { return _plain.empty(); }

 private:
  std::unordered_map<char32_t, char32_t> _plain;
};

// How many times more frequent a word must be for its plainer variant to count as its
// misspelling.
inline constexpr double kMisspellingMargin = 2.0;

// How often a word is used: larger is more frequent.
using Frequency = std::function<double(const std::u32string& word)>;

// The words of `common` that are a misspelling: another word (of `common` or of `others`, a
// frequency list's words) of which they are the plainer variant is more frequent, by more
// than `margin` times
// (a frequency below `margin` times is a pair of words of their own, e.g. Turkish AÇIKTI
// "it was open" and ACIKTI "got hungry"), and `ownRight` (a source that
// shows a word is a word in its own right) does not vouch for them. In the order of `common`.
[[nodiscard]] std::vector<std::u32string> Misspellings(std::span<const std::u32string> common,
                                                       std::span<const std::u32string> others,
                                                       const LetterVariants& variants,
                                                       const Frequency& frequency,
                                                       const WordCheck& ownRight,
                                                       double margin = kMisspellingMargin);

// Removes from `words` every word for which `drop` is true; gives how many it removed.
std::size_t RemoveWords(std::vector<std::u32string>& words, const WordCheck& drop);

}  // namespace letterloft::dictionary
