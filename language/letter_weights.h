#pragma once
// The relative frequency of each balloon letter, in the order of the file (the alphabet's).
// Text format, UTF-8: one line per letter, "<letter> <count>", a single space between, the
// count a decimal integer from 0 to 2147483647; lines end with a line feed (the last one may
// lack it). Nothing else: no blank line, no carriage return, no letter twice.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "language/language_error.h"

namespace letterloft {

struct LetterWeight {
  char32_t letter = 0;
  int weight = 0;
};

class LetterWeights {
 public:
  LetterWeights() = default;

  // Throws LetterWeightsError naming source and the line.
  [[nodiscard]] static LetterWeights Parse(std::string_view text, std::string_view source);

  [[nodiscard]] std::span<const LetterWeight> entries() const { return _entries; }
  // The weight of letter, 0 when it has none.
  [[nodiscard]] int weight(char32_t letter) const;

 private:
  std::vector<LetterWeight> _entries;
};

}  // namespace letterloft
