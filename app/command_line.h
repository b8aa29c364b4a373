#pragma once
// The letterloft command line. Parsing never exits or prints: it returns the options or
// a usage error whose text names the offending argument. Every option is one row of
// optionTable(); --help, the manual page and the README's option list are written from it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/prefs.h"
#include "players/player_profile.h"

namespace letterloft {

// One --pref KEY=VALUE: a setting stored before the game starts.
struct PrefSetting {
  std::string key;
  engine::PrefValue value;
};

// A simulated device screen (--screen, --safe-area, --dpi). Pixels; the safe area's x, y
// count from the bottom-left corner, as phones report it.
struct ScreenSetting {
  int width = 0, height = 0;
};
struct SafeAreaSetting {
  float x = 0, y = 0, width = 0, height = 0;
};
struct DpiSetting {
  float x = 0, y = 0;
};

// The simulated ad network (--offline and --ad-*). Unset values keep the simulation's
// defaults.
struct AdNetworkOptions {
  bool offline = false;
  std::optional<float> fill;           // chance that a load fills, 0..1
  std::optional<float> latency;        // seconds from a request to its answer
  std::optional<float> expire;         // seconds a loaded ad stays valid (0: forever)
  std::optional<float> rewardSeconds;  // length of the rewarded video's countdown
  // Kinds whose loads fail: "banner", "interstitial", "rewarded"; "rewarded-play": a
  // loaded rewarded video fails to play.
  std::vector<std::string> fail;
};

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  // A bot plays the game (headless or on screen), a simulated player of the named skill
  // (a name in playerProfiles(); empty: the default one).
  bool autoplay = false;
  std::string autoplayProfile;
  bool verbose = false;  // every log line on the terminal, not only warnings and errors
  std::optional<std::uint64_t> seed;
  std::optional<std::string> dataDir;
  // The language to play this run (--language CODE): a folder of the game's languages/.
  std::optional<std::string> language;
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
  // "KEY=VALUE" values the simulated phone already holds active (--remote-active).
  std::vector<std::string> remoteActives;
  // The developer toggles (colours, mode, win button) are shown.
  bool dev = false;
  std::optional<ScreenSetting> screen;
  std::optional<SafeAreaSetting> safeArea;
  std::optional<DpiSetting> dpi;
  AdNetworkOptions ads;
  // "gl" or "software": the renderer of the window (absent: OpenGL when there is a GPU).
  std::optional<std::string> renderer;
  // A PNG of the frame drawn at `screenshotAt` frame-clock seconds (headless or not).
  std::optional<std::string> screenshot;
  std::optional<double> screenshotAt;
};

struct UsageError {
  std::string message;
};

// One option: its name ("--seed"), the name of its value ("N"; empty for a switch), its
// help text (sentences, unwrapped) and the group it is listed under.
struct OptionRow {
  std::string_view name;
  std::string_view valueName;
  std::string_view help;
  std::string_view group;
  // Stores the value (a switch gets ""); an error names the option and the bad value.
  std::optional<UsageError> (*apply)(Options&, const std::string&);
  // Another spelling ("-h" for --help); empty when none.
  std::string_view alias = {};

  // A value name in brackets ("[=SKILL]") is optional and given only after '=', written
  // right after the name ("--autoplay[=SKILL]").
  [[nodiscard]] bool optionalValue() const {
    return !valueName.empty() && valueName.front() == '[';
  }
};

// Every option, in the order --help lists them; groups are contiguous.
[[nodiscard]] std::span<const OptionRow> optionTable();
// The profile that --autoplay names.
[[nodiscard]] PlayerProfile autoplayProfile(const Options& options);

using ParseResult = std::variant<Options, UsageError>;

[[nodiscard]] ParseResult parseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string usageText();

// The seed of a run that was given no --seed: different at every start.
[[nodiscard]] std::uint64_t clockSeed();

// "KEY=VALUE" of --pref: VALUE is an integer (-12), a number with a point (0.75, -1.5e3)
// or a string in double quotes with \" \\ \n \t escapes ("Bölüm 1"). The key is not
// empty and holds no '='.
[[nodiscard]] std::variant<PrefSetting, UsageError> parsePrefOption(const std::string& text);
// "WxH" of --screen (both 1 or more), "X,Y,W,H" of --safe-area (X, Y 0 or more; W, H
// more than 0), "X,Y" of --dpi (both more than 0).
[[nodiscard]] std::variant<ScreenSetting, UsageError> parseScreenOption(const std::string& text);
[[nodiscard]] std::variant<SafeAreaSetting, UsageError> parseSafeAreaOption(
    const std::string& text);
[[nodiscard]] std::variant<DpiSetting, UsageError> parseDpiOption(const std::string& text);
// "KEY=VALUE" of --remote: a key that is not empty; the value may be empty (no value).
[[nodiscard]] std::optional<UsageError> checkRemoteOption(const std::string& text,
                                                          const char* option = "--remote");

}  // namespace letterloft
