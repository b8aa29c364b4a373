#pragma once
// Everything the language model holds for one language, loaded from its texts: the word
// list with its index, the five letter trees and the letter weights.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "language/language_texts.h"
#include "language/letter_tree.h"
#include "language/letter_weights.h"
#include "language/word_list.h"

namespace letterloft {

struct LanguagePack {
  WordList words;
  std::array<LetterTree, kTreeCount> trees;  // word lengths 3, 4, 5, 6, 7
  LetterWeights weights;

  // The tree of a word length in 3..7; throws std::out_of_range for any other.
  [[nodiscard]] const LetterTree& tree(int wordLength) const;
  // Heap bytes held by the words, their index and the trees.
  [[nodiscard]] std::size_t byteSize() const;
};

// Parses the five tree texts (word lengths 3..7, in that order) on five threads and joins
// them in order 3, 4, 5, 6, 7. Each thread only fills its own slot; the trees are handed back
// after the joins. When a text is malformed, its LetterTreeError is thrown once every thread
// has ended (the first in length order when several are).
[[nodiscard]] std::array<LetterTree, kTreeCount> ParseLetterTrees(
    const std::array<std::string_view, kTreeCount>& texts,
    const std::array<std::string, kTreeCount>& sources);

// The word list (split on the calling thread), the five trees (ParseLetterTrees) and the
// weights. Throws the LanguageDataError of the first malformed text.
[[nodiscard]] LanguagePack LoadLanguagePack(const LanguageTexts& texts);

}  // namespace letterloft
