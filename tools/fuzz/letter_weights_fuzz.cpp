// Feeds arbitrary bytes to the letter weights parser. A text is either refused with an
// error on a line of it, or gives one entry per line: distinct letters, none a space,
// weights of 0 or more, each found again by weight().
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "language/letter_weights.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lines = letterloft::fuzz::LineCount(text);
  try {
    const auto weights = letterloft::LetterWeights::Parse(text, "weights.txt");
    const auto entries = weights.entries();
    Check(!entries.empty() && entries.size() <= lines);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Check(entries[i].weight >= 0 && entries[i].letter != U' ');
      Check(weights.weight(entries[i].letter) == entries[i].weight);
      for (std::size_t j = 0; j < i; ++j) Check(entries[j].letter != entries[i].letter);
    }
  } catch (const letterloft::LetterWeightsError& e) {
    Check(e.line() >= 1 && e.line() <= lines);
  }
  return 0;
}
