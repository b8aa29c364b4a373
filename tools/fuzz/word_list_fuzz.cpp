// Feeds arbitrary bytes to the word-list parser. A text is either refused with an error
// on a line of it, or gives words that the list then contains, at most one per line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "language/word_list.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lines = letterloft::fuzz::LineCount(text);
  try {
    const auto words = letterloft::WordList::Parse(text, "words.txt");
    Check(words.size() <= lines);
    for (std::size_t i = 0; i < words.size(); ++i) Check(words.contains(words[i]));
  } catch (const letterloft::WordListError& e) {
    Check(e.line() >= 1 && e.line() <= lines);
  }
  return 0;
}
