#pragma once
// The word bar. Only the shared state that the language model reads is here so far.
#include <string>

namespace letterloft {

class WordController {
 public:
  // The letters picked so far, in order (one code point per letter); empty at the start
  // of every word.
  static std::u32string GeneratedWord;
  // Index of the tile that the next letter fills (0-based).
  static int LetterIndex;
};

}  // namespace letterloft
