// Feeds arbitrary bytes to the stored-settings parser. A text is either refused with a
// PrefsError that names its line, or gives values that survive a round trip: written
// out and read back they are the same values (floats bit for bit, any NaN a NaN), and
// writing them again gives the same text.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/prefs.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

namespace {

bool same(const engine::PrefValue& a, const engine::PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return (std::isnan(*f) && std::isnan(g)) ||
           std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(g);
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, engine::PrefValue> values;
  try {
    values = engine::Prefs::parse(text);
  } catch (const engine::PrefsError& e) {
    Check(std::string(e.what()).starts_with("line "));
    return 0;
  }
  const std::string written = engine::Prefs::serialize(values);
  auto again = engine::Prefs::parse(written);
  Check(again.size() == values.size());
  for (auto a = values.begin(), b = again.begin(); a != values.end(); ++a, ++b) {
    Check(a->first == b->first);
    Check(same(a->second, b->second));
  }
  Check(engine::Prefs::serialize(again) == written);
  return 0;
}
