#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/stop_signals.h"
#include "game/asset_dirs.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc raises its threshold for handing a large block to the system each time one such
// block is freed, until pictures of a big window (glyphs of a hundred kilobytes, a glow of
// twenty megabytes) all come from the heap, which then keeps their pages after they are
// dropped. A fixed threshold gives every large picture back when it goes.
void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = letterloft::parseCommandLine(args);
  if (auto* err = std::get_if<letterloft::UsageError>(&parsed)) {
    std::fprintf(stderr, "letterloft: %s\n", err->message.c_str());
    return 2;
  }
  const auto& options = std::get<letterloft::Options>(parsed);
  if (options.help) {
    std::fputs(letterloft::usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("letterloft %s\n", LETTERLOFT_VERSION);
    if (auto missing = letterloft::AssetDirs::locate())
      std::printf("game files: none found: %s\n", missing->c_str());
    else
      std::printf("game files: %s\n", letterloft::AssetDirs::dir().string().c_str());
    return 0;
  }
  keepLargeBlocksApart();
  letterloft::installStopSignals();
  return letterloft::runGame(options);
}
