#pragma once
// Writes the letter-tree text of the words of one length (the format is described in
// language/letter_tree.h). Every node's "c" is the number of words that pass through it.
// Children stand in alphabet order, and "$" (the end of a word) after the letters; a node
// without children has no "n". The text is one line without spaces, e.g. for ABA and ABC:
//   {"n":{"A":{"n":{"B":{"n":{"A":{"n":{"$":{"c":1}},"c":1},"C":{"n":{"$":{"c":1}},"c":1}},"c":2}},"c":2}},"c":2}
#include <cstddef>
#include <span>
#include <string>

#include "tools/dictionary/alphabet.h"

namespace letterloft::dictionary {

// Words of other lengths are left out; every letter must be in the alphabet (as
// ReadWordList guarantees), and no word may stand twice.
[[nodiscard]] std::string WriteLetterTree(std::span<const std::u32string> words, std::size_t length,
                                          const Alphabet& alphabet);

}  // namespace letterloft::dictionary
