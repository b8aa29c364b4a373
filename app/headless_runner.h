#pragma once
// The headless run: a fixed 1/60 s frame step, null audio and rendering, as fast as the
// machine allows. Settings, simulated service values, a script of timed inputs, the
// autoplay bot and the trace are all set up before the first frame, so a seeded run
// repeats frame for frame.
#include <filesystem>
#include <iosfwd>

#include "app/command_line.h"
#include "app/script.h"

namespace letterloft {

// Returns the process exit code: 0 after a finished run, 2 when the stored settings
// cannot be opened or the trace file cannot be written (nothing is stored then). Problems
// go to `err` as "letterloft: ..." lines.
int runHeadless(const Options& options, const Script& script, const std::filesystem::path& dataDir,
                std::ostream& err);

}  // namespace letterloft
