// Feeds arbitrary bytes to the remote values file parser and the getters' readings of a
// value's text. A file is either refused with an error that names it, or gives keys that
// are not empty. Every text reads as a 32-bit int or not at all, and as a finite float or
// not at all; a float written by the getters' format reads back as the same float.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/remote_value_text.h"
#include "services/remote_values_file.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

namespace {

void CheckText(std::string_view text) {
  namespace rv = letterloft::RemoteValueText;
  (void)rv::parseInt(text);
  (void)rv::isTrue(text);
  if (const auto f = rv::parseFloat(text)) {
    Check(std::isfinite(*f));
    const auto back = rv::parseFloat(rv::formatFloat(*f));
    Check(back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(*f));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text);
  try {
    for (const auto& [key, value] : letterloft::parseRemoteValues(text, "fuzz.json")) {
      Check(!key.empty());
      CheckText(value);
    }
  } catch (const letterloft::RemoteValuesError& e) {
    Check(std::string_view(e.what()).starts_with("fuzz.json"));
  }
  return 0;
}
