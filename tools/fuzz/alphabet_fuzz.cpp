// Feeds arbitrary bytes to the alphabet parser. A text is either refused with an error
// naming the file and a line, or gives distinct letters, one per line, none a space.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "language/language_check.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lines = letterloft::fuzz::LineCount(text);
  try {
    const std::u32string letters = letterloft::ParseAlphabetLetters(text, "alphabet.txt");
    Check(!letters.empty() && letters.size() <= lines);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      Check(letters[i] != U' ');
      Check(letters.find(letters[i]) == i);
    }
  } catch (const letterloft::LanguageDataError& e) {
    Check(std::string_view(e.what()).starts_with("alphabet.txt:"));
  }
  return 0;
}
