#pragma once
// What every fuzz target needs to state a property of its parser's result.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace letterloft::fuzz {

// A broken property is a crash, so that libFuzzer keeps the input that broke it.
inline void Check(bool ok) {
  if (!ok) std::abort();
}

// Lines of a text, the last one counted whether or not a newline ends it.
[[nodiscard]] inline std::size_t LineCount(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace letterloft::fuzz
