#pragma once
// The on-screen run: an SDL window, renderer, audio and input around the engine.
#include <filesystem>

#include "app/command_line.h"

namespace letterloft {

int runOnScreen(const Options& options, const std::filesystem::path& settingsFile);

}  // namespace letterloft
