#pragma once
// What reaches the terminal of a run while it lives: warnings and errors only (every line
// still goes to the log file and the trace), or every line with `verbose` (--verbose).
// Takes over SDL's and the sound library's own messages too (engine::quietSdlMessages), so
// a machine without a sound device does not fill the terminal with their complaints.
#include <iosfwd>

#include "engine/core/event.h"

namespace letterloft {

class TerminalEcho {
 public:
  // `levelPrefix`: lines start with "Warning: " or "Error: " (on screen; headless runs
  // print the bare line, as scripts expect).
  TerminalEcho(std::ostream& err, bool verbose, bool levelPrefix);
  ~TerminalEcho();
  TerminalEcho(const TerminalEcho&) = delete;
  TerminalEcho& operator=(const TerminalEcho&) = delete;

 private:
  engine::EventToken _token;
};

}  // namespace letterloft
