#pragma once
// Runs the game: on screen through the SDL back-ends, or headless with a fixed step.
#include "app/command_line.h"

namespace letterloft {

// Returns the process exit code.
int runGame(const Options& options);

}  // namespace letterloft
