#pragma once
// Writes the letter weights (the format is described in language/letter_weights.h): for
// every letter of the alphabet, in alphabet order, how often it occurs in the words, all
// lengths together; a letter that never occurs is written with 0.
#include <span>
#include <string>

#include "tools/dictionary/alphabet.h"

namespace letterloft::dictionary {

// Every letter must be in the alphabet (as ReadWordList guarantees).
[[nodiscard]] std::string WriteLetterWeights(std::span<const std::u32string> words,
                                             const Alphabet& alphabet);

}  // namespace letterloft::dictionary
