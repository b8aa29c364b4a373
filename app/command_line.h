#pragma once
// The letterloft command line. Parsing never exits or prints: it returns the options or
// a usage error whose text names the offending argument.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/prefs.h"

namespace letterloft {

// One --pref KEY=VALUE: a setting stored before the game starts.
struct PrefSetting {
  std::string key;
  engine::PrefValue value;
};

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  // A bot plays the game (headless or on screen).
  bool autoplay = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> dataDir;
  // Seconds of frame time to run, then quit (headless runs default to running until a
  // script quits; a window runs until it is closed).
  std::optional<double> duration;
  // Timed inputs (see script.h) and the trace file (see trace.h); headless only.
  std::optional<std::string> script;
  std::optional<std::string> trace;
  // The simulated phone's Android API level (android.os.Build$VERSION.SDK_INT): 26 or
  // more lets the vibration plug-in control amplitudes, so haptics play.
  int androidSdk = 30;
  // In the order given; later settings of the same key win.
  std::vector<PrefSetting> prefs;
  // "KEY=VALUE" values of the simulated remote-configuration server, in order.
  std::vector<std::string> remotes;
};

struct UsageError {
  std::string message;
};

using ParseResult = std::variant<Options, UsageError>;

[[nodiscard]] ParseResult parseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string usageText();

// The seed of a run that was given no --seed: different at every start.
[[nodiscard]] std::uint64_t clockSeed();

// "KEY=VALUE" of --pref: VALUE is an integer (-12), a number with a point (0.75, -1.5e3)
// or a string in double quotes with \" \\ \n \t escapes ("Bölüm 1"). The key is not
// empty and holds no '='.
[[nodiscard]] std::variant<PrefSetting, UsageError> parsePrefOption(const std::string& text);
// "KEY=VALUE" of --remote: a key that is not empty; the value may be empty (no value).
[[nodiscard]] std::optional<UsageError> checkRemoteOption(const std::string& text);

}  // namespace letterloft
