// Feeds arbitrary bytes to the script parser. A text is either refused with an error that
// names the file and a line, or gives actions in time order, each at a finite time of 0
// or more, on a line of the text, with what its kind needs.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = letterloft::parseScript(text, "fuzz.txt");
  if (const auto* error = std::get_if<letterloft::ScriptError>(&parsed)) {
    Check(error->message.starts_with("fuzz.txt:"));
    return 0;
  }
  const auto& script = std::get<letterloft::Script>(parsed);
  const std::size_t lines = letterloft::fuzz::LineCount(text);
  double last = 0;
  for (const letterloft::ScriptAction& a : script) {
    Check(std::isfinite(a.time) && a.time >= last);
    last = a.time;
    Check(a.line >= 1 && static_cast<std::size_t>(a.line) <= lines);
    if (a.kind == letterloft::ScriptActionKind::Press) Check(!a.objectName.empty());
  }
  return 0;
}
