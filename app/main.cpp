/*
 * Parses the command line, answers help and version itself, and hands the rest to runGame, whose
 * result becomes the exit code. Bad usage ends with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/stop_signals.h"
#include "game/asset_dirs.h"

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
    // A value from locate() is the reason no files were found; the version is still printed and
    // the exit code stays 0.
    if (auto missing = letterloft::AssetDirs::locate())
      std::printf("game files: none found: %s\n", missing->c_str());
    else
      std::printf("game files: %s\n", letterloft::AssetDirs::dir().string().c_str());
    return 0;
  }
  letterloft::installStopSignals();
  return letterloft::runGame(options);
}
