#pragma once
// Scripts of timed inputs for headless runs. One action a line:
//
//   <seconds> <action> [argument]      # a comment runs to the end of the line
//
//   1.5   press PlayButton             the named object, pressed where it shows
//   3     press-letter A               the earliest-spawned live balloon carrying A
//   4.25  back                         the back key
//   5     tap                          a press and release where nothing is hit
//   60    quit                         ends the run
//
// Seconds are real (frame-clock) seconds since the start of the run, 0 or more; an action
// runs in the first frame whose clock reaches its time, actions of equal time in file
// order. The argument of press is the rest of the line (object names may hold spaces);
// that of press-letter is one letter (UTF-8), matched exactly (balloons carry capitals).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace letterloft {

enum class ScriptActionKind { Press, PressLetter, Back, Tap, Quit };

struct ScriptAction {
  double time = 0;
  ScriptActionKind kind = ScriptActionKind::Tap;
  std::string objectName;  // Press
  char32_t letter = 0;     // PressLetter
  int line = 0;            // 1-based line in the script file
};

struct ScriptError {
  // "<source>:<line>: <problem>", or "<source>: <problem>" for a file that cannot be read.
  std::string message;
};

// Actions sorted by time (stable: equal times keep file order).
using Script = std::vector<ScriptAction>;

[[nodiscard]] std::variant<Script, ScriptError> parseScript(std::string_view text,
                                                            const std::string& source);
[[nodiscard]] std::variant<Script, ScriptError> loadScript(const std::string& path);

[[nodiscard]] const char* scriptActionName(ScriptActionKind kind);

}  // namespace letterloft
