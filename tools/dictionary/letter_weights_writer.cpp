/*
 * Counts the letters in a table indexed by alphabet position, then writes one line per entry. The
 * table starts at zero for all letters, so unused ones appear too: for ABA and the alphabet A, B,
 * C the lines are "A 2", "B 1", "C 0".
 */
#include "tools/dictionary/letter_weights_writer.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "language/utf8.h"

namespace letterloft::dictionary {

std::string WriteLetterWeights(std::span<const std::u32string> words, const Alphabet& alphabet) {
  std::vector<std::uint64_t> counts(alphabet.letters().size(), 0);
  for (const std::u32string& word : words) {
    for (const char32_t letter : word) {
      const auto position = alphabet.indexOf(letter);
      if (!position) {
        throw std::invalid_argument("WriteLetterWeights: a letter outside the alphabet");
      }
      ++counts[*position];
    }
  }
  std::string out;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    AppendUtf8(out, alphabet.letters()[i]);
    out += ' ' + std::to_string(counts[i]) + '\n';
  }
  return out;
}

}  // namespace letterloft::dictionary
