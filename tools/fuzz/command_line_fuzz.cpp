// Feeds arbitrary arguments (the bytes split at NUL) to the command-line parser. Every
// argument list is either refused with a message, or gives options that hold together:
// the checks the parser promises (--at with --screenshot, --at within --duration, seconds
// and ratios in range) hold for what it returns.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

namespace {

bool finiteAtLeast0(const std::optional<float>& v) { return !v || (std::isfinite(*v) && *v >= 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const auto parsed = letterloft::parseCommandLine(args);
  if (const auto* error = std::get_if<letterloft::UsageError>(&parsed)) {
    Check(!error->message.empty());
    return 0;
  }
  const auto& o = std::get<letterloft::Options>(parsed);
  Check(o.screenshot.has_value() == o.screenshotAt.has_value());
  if (o.duration) Check(std::isfinite(*o.duration) && *o.duration >= 0);
  if (o.duration && o.screenshotAt) Check(*o.screenshotAt <= *o.duration);
  if (o.ads.fill) Check(*o.ads.fill >= 0 && *o.ads.fill <= 1);
  Check(finiteAtLeast0(o.ads.latency) && finiteAtLeast0(o.ads.expire) &&
        finiteAtLeast0(o.ads.rewardSeconds));
  if (o.screen) Check(o.screen->width >= 1 && o.screen->height >= 1);
  if (o.dpi) Check(o.dpi->x > 0 && o.dpi->y > 0);
  for (const auto& p : o.prefs) Check(!p.key.empty() && p.key.find('=') == std::string::npos);
  return 0;
}
