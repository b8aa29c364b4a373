/*
 * Turns the program's arguments into an Options value, or into the UsageError of the first thing
 * that is wrong. One table drives both parsing and help: each row ties an option name to a
 * function that checks the text and writes its own field. parseCommandLine finds the row, works
 * out where the value comes from and calls that function, left to right, so a repeated option
 * overrides the earlier one or, for list options, adds to it. Checks that involve several options
 * run after the last argument, which makes their order on the command line irrelevant.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/core/quoted_text.h"

namespace letterloft {

namespace {

// Succeeds only if the whole text is one number: from_chars stops at the first character it can't
// use, so "12x" leaves p short of end and fails. Leading spaces and a plus sign fail too, and so
// does a value too big for T. For floating types "inf" and "nan" do parse, so callers must test
// for them.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Parsing into an unsigned type makes from_chars refuse a minus sign, so "-1" is an error instead
// of wrapping to a huge seed.
std::optional<UsageError> applySeed(Options& o, const std::string& v) {
  std::uint64_t seed = 0;
  if (!parseNumber(v, seed))
    return UsageError{"--seed expects a non-negative integer, got \"" + v + "\""};
  o.seed = seed;
  return std::nullopt;
}

// A path option: any text but the empty one.
std::optional<UsageError> applyPath(const char* name, const char* what, std::optional<std::string>& field,
                                    const std::string& v) {
  if (v.empty()) return UsageError{std::string(name) + " expects a " + what};
  field = v;
  return std::nullopt;
}

// A time option: a number of seconds, 0 or more.
template <class T>
std::optional<UsageError> applySeconds(const char* name, std::optional<T>& field, const std::string& v) {
  T s = 0;
  // The finite test is needed besides the sign test: infinity is not below 0, and a comparison
  // with NaN is false, so both would otherwise pass.
  if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
    return UsageError{std::string(name) + " expects a number of seconds (0 or more), got \"" + v +
                      "\""};
  field = s;
  return std::nullopt;
}

std::optional<UsageError> applyDataDir(Options& o, const std::string& v) {
  return applyPath("--data-dir", "folder path", o.dataDir, v);
}

std::optional<UsageError> applyLanguage(Options& o, const std::string& v) {
  // Plain ASCII ranges keep the result independent of the locale. Dots and slashes are refused, so
  // a code is a single folder name and can't be a path. Whether the game has that language is not
  // checked here.
  const bool wellFormed =
      !v.empty() && v.size() <= 32 && std::all_of(v.begin(), v.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
      });
  if (!wellFormed)
    return UsageError{"--language expects a language code such as tr-tr or en-us, got \"" + v +
                      "\""};
  o.language = v;
  return std::nullopt;
}

std::optional<UsageError> applyDuration(Options& o, const std::string& v) {
  return applySeconds("--duration", o.duration, v);
}
std::optional<UsageError> applyScript(Options& o, const std::string& v) {
  return applyPath("--script", "file path", o.script, v);
}
std::optional<UsageError> applyTrace(Options& o, const std::string& v) {
  return applyPath("--trace", "file path", o.trace, v);
}

std::optional<UsageError> applyPref(Options& o, const std::string& v) {
  auto parsed = parsePrefOption(v);
  if (auto* err = std::get_if<UsageError>(&parsed)) return *err;
  // The error case must have returned by now, since std::get throws when the variant holds the
  // other type. Settings are appended in command-line order, and a key given twice stays in the
  // list twice.
  o.prefs.push_back(std::get<PrefSetting>(std::move(parsed)));
  return std::nullopt;
}

// Only the KEY=VALUE shape is checked; the text is stored whole, not split.
std::optional<UsageError> applyRemote(Options& o, const std::string& v) {
  if (auto err = checkRemoteOption(v)) return err;
  o.remotes.push_back(v);
  return std::nullopt;
}

std::optional<UsageError> applyRemoteActive(Options& o, const std::string& v) {
  // The option's own name is passed so that the message names --remote-active, as the check is
  // shared with --remote.
  if (auto err = checkRemoteOption(v, "--remote-active")) return err;
  o.remoteActives.push_back(v);
  return std::nullopt;
}

std::optional<UsageError> applyAndroidSdk(Options& o, const std::string& v) {
  int level = 0;
  if (!parseNumber(v, level) || level < 1)
    return UsageError{"--android-sdk expects an API level (1 or more), got \"" + v + "\""};
  o.androidSdk = level;
  return std::nullopt;
}

// Numbers separated by `sep`, exactly `count` of them.
template <class T>
std::optional<std::vector<T>> splitNumbers(const std::string& v, char sep, std::size_t count) {
  std::vector<T> out;
  std::size_t start = 0;
  for (;;) {
    const auto end = v.find(sep, start);
    T n{};
    // For the last piece end is npos, and the huge length end - start is cut by substr to what is
    // left. A trailing separator, as in "420,420,", leaves an empty last piece, which parseNumber
    // refuses.
    if (!parseNumber(v.substr(start, end - start), n)) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(n)) return std::nullopt;
    }
    out.push_back(n);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The count is compared only once every piece has parsed, so both too few and too many numbers
  // end here: "0,0,1080" gives three and fails where four are wanted.
  if (out.size() != count) return std::nullopt;
  return out;
}

// Adapts the public parsers, which return a value or an error, to the form the option table needs.
// The field is left as it was when the parser reports an error.
template <class T, class Parse>
std::optional<UsageError> applyParsed(std::optional<T>& field, const std::string& v, Parse parse) {
  auto parsed = parse(v);
  if (auto* err = std::get_if<UsageError>(&parsed)) return *err;
  field = std::get<T>(parsed);
  return std::nullopt;
}

std::optional<UsageError> applyScreen(Options& o, const std::string& v) {
  return applyParsed(o.screen, v, parseScreenOption);
}
std::optional<UsageError> applySafeArea(Options& o, const std::string& v) {
  return applyParsed(o.safeArea, v, parseSafeAreaOption);
}
std::optional<UsageError> applyDpi(Options& o, const std::string& v) {
  return applyParsed(o.dpi, v, parseDpiOption);
}

std::optional<UsageError> applyAdFill(Options& o, const std::string& v) {
  float p = 0;
  // Written as "not inside the range" so that NaN is refused: its comparisons are all false, and a
  // test for p < 0 or p > 1 would let it through.
  if (!parseNumber(v, p) || !(p >= 0 && p <= 1))
    return UsageError{"--ad-fill expects a chance from 0 to 1, got \"" + v + "\""};
  o.ads.fill = p;
  return std::nullopt;
}
std::optional<UsageError> applyAdLatency(Options& o, const std::string& v) {
  return applySeconds("--ad-latency", o.ads.latency, v);
}
std::optional<UsageError> applyAdExpire(Options& o, const std::string& v) {
  return applySeconds("--ad-expire", o.ads.expire, v);
}
std::optional<UsageError> applyAdRewardSeconds(Options& o, const std::string& v) {
  return applySeconds("--ad-reward-seconds", o.ads.rewardSeconds, v);
}

// Splits the list at commas and checks each piece against the known kinds. An empty piece, as in
// "banner,", matches none and is an error. Kinds ahead of a bad one have already been added, which
// has no effect because parseCommandLine then returns the error and drops the options. Using the
// option again adds to the list.
std::optional<UsageError> applyAdFail(Options& o, const std::string& v) {
  static constexpr std::array<std::string_view, 4> kKinds{"banner", "interstitial", "rewarded",
                                                          "rewarded-play"};
  std::size_t start = 0;
  for (;;) {
    const auto end = v.find(',', start);
    const std::string kind = v.substr(start, end - start);
    if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end())
      return UsageError{
          "--ad-fail expects kinds separated by commas (banner, interstitial, "
          "rewarded, rewarded-play), got \"" +
          kind + "\""};
    o.ads.fail.push_back(kind);
    if (end == std::string::npos) return std::nullopt;
    start = end + 1;
  }
}

std::optional<UsageError> applyScreenshot(Options& o, const std::string& v) {
  return applyPath("--screenshot", "file path", o.screenshot, v);
}
std::optional<UsageError> applyAt(Options& o, const std::string& v) {
  return applySeconds("--at", o.screenshotAt, v);
}

std::optional<UsageError> applyRenderer(Options& o, const std::string& v) {
  if (v != "gl" && v != "software")
    return UsageError{"--renderer expects gl or software, got \"" + v + "\""};
  o.renderer = v;
  return std::nullopt;
}

// The field is a template argument, so each switch gets its own plain function with the signature
// the table expects. The text is ignored: parseCommandLine has already refused a value for a
// switch.
template <bool Options::*Field>
std::optional<UsageError> applySwitch(Options& o, const std::string&) {
  o.*Field = true;
  return std::nullopt;
}

// Has its own function because the flag sits inside o.ads, which a pointer to a bool member of
// Options can't reach.
std::optional<UsageError> applyOffline(Options& o, const std::string&) {
  o.ads.offline = true;
  return std::nullopt;
}

// The skill is checked before anything is stored. An empty value, from a bare --autoplay or from
// "--autoplay=", turns the player on and leaves the profile name alone, so a bare use after
// "--autoplay=expert" keeps expert.
std::optional<UsageError> applyAutoplay(Options& o, const std::string& v) {
  if (!v.empty() && !findPlayerProfile(v))
    return UsageError{"--autoplay expects one of " + playerProfileNames() + ", got \"" + v +
                      "\""};
  o.autoplay = true;
  if (!v.empty()) o.autoplayProfile = v;
  return std::nullopt;
}

// Headings of the help text. usageText starts a new heading whenever the group differs from the
// row before, so rows of one group must stay next to each other in the table or their heading is
// printed twice.
constexpr std::string_view kRun = "Running the game";
constexpr std::string_view kHeadless = "Headless runs";
constexpr std::string_view kShots = "Screenshots";
constexpr std::string_view kPhone = "Simulated phone";
constexpr std::string_view kServices = "Simulated services";
constexpr std::string_view kInfo = "Information";

// Each row holds the name, the value's name, the help text, the group, the function to apply and,
// for --help only, a short alias. An empty value name marks a switch. The order here is the order
// of the help text, and a new option needs a row to be both recognised and listed.
const OptionRow kOptions[] = {
    {"--data-dir", "DIR",
     "Folder of the stored settings (settings.txt), the log (letterloft.log) and the analytics "
     "event log (analytics.jsonl); created if missing. One game at a time: a second game on the "
     "same folder is refused. Default: $XDG_DATA_HOME/letterloft or ~/.local/share/letterloft.",
     kRun, applyDataDir},
    {"--language", "CODE",
     "Plays in the language CODE (tr-tr, en-us, de-de, ...: a folder of the game's languages/), "
     "this run only. Without it the game plays the language chosen on the start screen, or at "
     "first the system's (LC_ALL, LC_MESSAGES, LANG; not in headless runs) when the game has it, "
     "else Turkish.",
     kRun, applyLanguage},
    {"--seed", "N",
     "Seed of the random generator (default: the clock). A seeded headless run repeats frame "
     "for frame.",
     kRun, applySeed},
    {"--duration", "SECONDS",
     "Frame-clock seconds to run, then quit (the loading screen takes the first 5.5 s). "
     "Without it a window runs until it is closed, a headless run until its script quits "
     "(or its --screenshot is taken). SIGINT and SIGTERM end any run cleanly.",
     kRun, applyDuration},
    {"--autoplay", "[=SKILL]",
     "A simulated player plays: it presses play, spells words it knows from the balloons it "
     "can reach, restarts after a loss and goes on after a win. SKILL is novice, casual (the "
     "default) or expert (see the README). Headless or on screen.",
     kRun, applyAutoplay},
    {"--verbose", "",
     "Prints every log line on the terminal; without it only warnings and errors show there "
     "(every line goes to letterloft.log in the data dir).",
     kRun, applySwitch<&Options::verbose>},
    {"--pref", "KEY=VALUE",
     "Stores a setting before the game starts (repeatable): an integer (level=4), a number "
     "with a point (volume=0.5) or a string in double quotes (name=\"Ada\", escapes \\\" \\\\ "
     "\\n \\t).",
     kRun, applyPref},
    {"--renderer", "KIND",
     "Draws the window with OpenGL (gl) or with SDL's software renderer (software). Default: OpenGL on a GPU; "
     "software where OpenGL would be a software rasteriser (llvmpipe) or there is no GPU.",
     kRun, applyRenderer},
    {"--headless", "",
     "Runs without a window or sound, with a fixed 1/60 s frame step, as fast as the machine "
     "allows.",
     kHeadless, applySwitch<&Options::headless>},
    {"--script", "FILE",
     "Timed inputs, one a line: \"<seconds> <action> [argument]\", actions press NAME, "
     "press-letter L, back, tap and quit. Needs --headless.",
     kHeadless, applyScript},
    {"--trace", "FILE", "Writes everything observable as JSON lines. Needs --headless.", kHeadless,
     applyTrace},
    {"--screenshot", "FILE",
     "Writes the frame drawn at the --at time as a PNG file; the run goes on (a headless run "
     "with neither --duration nor --script ends with the shot). Headless or on screen.",
     kShots, applyScreenshot},
    {"--at", "SECONDS",
     "Frame-clock seconds of the --screenshot frame (the loading screen takes the first 5.5 s).",
     kShots, applyAt},
    {"--screen", "WxH", "Simulates a phone or tablet screen of WxH pixels (e.g. 1080x1920).",
     kPhone, applyScreen},
    {"--safe-area", "X,Y,W,H",
     "The simulated screen's safe area, in pixels from its bottom-left corner (e.g. "
     "0,0,1080,1800).",
     kPhone, applySafeArea},
    {"--dpi", "X,Y", "The simulated display's density along x and y, in dots per inch.", kPhone,
     applyDpi},
    {"--android-sdk", "N",
     "API level of the simulated phone (default 30); below 26 the vibration plug-in has no "
     "amplitude control and the game sends no haptics.",
     kPhone, applyAndroidSdk},
    {"--dev", "", "Shows the developer toggles (balloon colours, game mode, win button).", kPhone,
     applySwitch<&Options::dev>},
    {"--remote", "KEY=VALUE",
     "A value on the simulated remote-configuration server (repeatable), e.g. "
     "game_mode=endless; fetched while the loading screen shows.",
     kServices, applyRemote},
    {"--remote-active", "KEY=VALUE",
     "A value the simulated phone already holds active from an earlier run (repeatable): what "
     "the game reads before the first fetch completes, as the ad settings are read, e.g. "
     "interstitial_interval=30.",
     kServices, applyRemoteActive},
    {"--offline", "", "The internet is not reachable: no ads load.", kServices, applyOffline},
    {"--ad-fill", "P", "Chance from 0 to 1 that an ad request fills (default 1).", kServices,
     applyAdFill},
    {"--ad-latency", "S", "Seconds from an ad request to its answer.", kServices, applyAdLatency},
    {"--ad-fail", "KINDS",
     "Loads of these kinds fail, commas between: banner, interstitial, rewarded; "
     "rewarded-play: a loaded rewarded video fails to play.",
     kServices, applyAdFail},
    {"--ad-expire", "S", "A loaded ad expires after S seconds (0: never).", kServices,
     applyAdExpire},
    {"--ad-reward-seconds", "S", "Length of the rewarded video's countdown, in seconds.", kServices,
     applyAdRewardSeconds},
    {"--version", "", "Prints the version and where the game's files were found, then exits.",
     kInfo, applySwitch<&Options::version>},
    {"--help", "", "Prints this list and exits.", kInfo, applySwitch<&Options::help>, "-h"},
};

// Returns a pointer into the static table, or null for an unknown name. The test for an empty
// alias matters: without it an empty argument would equal the missing alias of the first row and
// be taken for --data-dir.
const OptionRow* findOption(std::string_view name) {
  for (const OptionRow& row : kOptions)
    if (name == row.name || (!row.alias.empty() && name == row.alias)) return &row;
  return nullptr;
}

// Checks between options, once all are read.
std::optional<UsageError> checkCombination(const Options& o) {
  // Runs only when both options are given. The parser has already refused negative corners, so the
  // far edges are enough: 0,0,1080,1800 on a 1080x1920 screen gives 1080 and 1800, and both fit.
  if (o.safeArea && o.screen &&
      (o.safeArea->x + o.safeArea->width > o.screen->width ||
       o.safeArea->y + o.safeArea->height > o.screen->height))
    return UsageError{"--safe-area must lie inside the --screen size"};
  if (!o.headless) {
    if (o.script) return UsageError{"--script needs --headless"};
    if (o.trace) return UsageError{"--trace needs --headless"};
  } else if (o.renderer) {
    return UsageError{"--renderer is for a window; headless runs draw no window"};
  }
  if (o.screenshot && !o.screenshotAt) return UsageError{"--screenshot needs --at SECONDS"};
  if (o.screenshotAt && !o.screenshot) return UsageError{"--at needs --screenshot FILE"};
  // A shot at exactly the end of the run is accepted; only a later one is refused.
  if (o.screenshotAt && o.duration && *o.screenshotAt > *o.duration)
    return UsageError{"--at is after the end of the run (--duration)"};
  return std::nullopt;
}

// Words of `text` in lines of at most `width` characters (a longer word gets a line).
std::vector<std::string> wrap(std::string_view text, std::size_t width) {
  // Starting with one empty line keeps back() valid, and an empty text yields one empty line, so
  // usageText still prints the option's head.
  std::vector<std::string> lines(1);
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.emplace_back();
    // Asks for back() again because emplace_back may have moved the lines, which leaves the
    // reference above dangling. A space is added only between words, so no line begins with one.
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    start = end + 1;
  }
  return lines;
}

// The body of a double-quoted string: \" \\ \n \t escapes; nothing after the closing quote.
std::optional<std::string> unquote(const std::string& v) {
  if (v.empty() || v.front() != '"') return std::nullopt;
  engine::QuotedText q = engine::ReadQuoted(v, 0, engine::Escapes::Basic);
  // The closing quote must be the last character: "Ada" in quotes followed by more text stops
  // short of the full size and is refused.
  if (q.problem != engine::QuotedText::Problem::None || q.end != v.size()) return std::nullopt;
  return std::move(q.text);
}

}  // namespace

// The form of the value picks the stored type: level=4 becomes an int, volume=0.5 a float and
// name="Ada" a string. The split is at the first equals sign, so a value may contain more of them,
// while an empty key is refused. An unquoted word or an empty value ends up at the integer parse
// and fails there.
std::variant<PrefSetting, UsageError> parsePrefOption(const std::string& text) {
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    return UsageError{"--pref expects KEY=VALUE, got \"" + text + "\""};
  std::string key = text.substr(0, eq), value = text.substr(eq + 1);
  const auto bad = [&](const char* what) {
    return UsageError{"--pref " + key + ": " + what + ", got \"" + value + "\""};
  };
  if (!value.empty() && value.front() == '"') {
    auto s = unquote(value);
    if (!s) return bad("a string value must be one double-quoted text (escapes \\\" \\\\ \\n \\t)");
    return PrefSetting{key, *s};
  }
  // A point or an exponent letter means a fraction, but the point is required: 1.5e3 is stored as
  // 1500, while 1e5 is refused instead of being guessed to be an integer or a float.
  if (value.find_first_of(".eE") != std::string::npos) {
    // Read as a double first so the size can be tested before narrowing: 1.0e39 is a valid double
    // but beyond the largest float, and is reported instead of converted.
    double d = 0;
    if (value.find('.') == std::string::npos || !parseNumber(value, d) || !std::isfinite(d) ||
        std::fabs(d) > std::numeric_limits<float>::max())
      return bad("expected an integer, a number with a point or a \"quoted string\"");
    return PrefSetting{key, static_cast<float>(d)};
  }
  int i = 0;
  if (!parseNumber(value, i))
    return bad("expected an integer (32 bits), a number with a point or a \"quoted string\"");
  return PrefSetting{key, i};
}

// Splits at the first lower-case x, so "1080x1920" gives 1080 and 1920. A second x stays in the
// height's text and makes that parse fail. Both sides must be at least 1.
std::variant<ScreenSetting, UsageError> parseScreenOption(const std::string& text) {
  const auto x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !parseNumber(text.substr(0, x), w) ||
      !parseNumber(text.substr(x + 1), h) || w < 1 || h < 1)
    return UsageError{"--screen expects WIDTHxHEIGHT in pixels (for example 1080x1920), got \"" +
                      text + "\""};
  return ScreenSetting{w, h};
}

// The corner may be at 0, but the width and height must be more than 0. Whether the area fits the
// screen is left to checkCombination, since --screen may come later on the command line.
std::variant<SafeAreaSetting, UsageError> parseSafeAreaOption(const std::string& text) {
  auto n = splitNumbers<float>(text, ',', 4);
  if (!n || (*n)[0] < 0 || (*n)[1] < 0 || (*n)[2] <= 0 || (*n)[3] <= 0)
    return UsageError{
        "--safe-area expects X,Y,WIDTH,HEIGHT in pixels from the bottom-left "
        "corner (for example 0,0,1080,1800), got \"" +
        text + "\""};
  return SafeAreaSetting{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::variant<DpiSetting, UsageError> parseDpiOption(const std::string& text) {
  auto n = splitNumbers<float>(text, ',', 2);
  if (!n || (*n)[0] <= 0 || (*n)[1] <= 0)
    return UsageError{"--dpi expects XDPI,YDPI, both more than 0 (for example 420,420), got \"" +
                      text + "\""};
  return DpiSetting{(*n)[0], (*n)[1]};
}

// The key must not be empty, but the value may be: "game_mode=" passes.
std::optional<UsageError> checkRemoteOption(const std::string& text, const char* option) {
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    return UsageError{std::string(option) + " expects KEY=VALUE, got \"" + text + "\""};
  return std::nullopt;
}

// A view of the static table, valid for the whole run; nothing is copied.
std::span<const OptionRow> optionTable() { return kOptions; }

// Falls back to the default profile when the lookup finds nothing for the stored name. A name
// given with --autoplay was already checked by applyAutoplay, so a mistyped skill is reported
// there and doesn't silently become the default.
PlayerProfile autoplayProfile(const Options& options) {
  return findPlayerProfile(options.autoplayProfile).value_or(defaultPlayerProfile());
}

// Stops at the first error, so the caller gets either complete options or one message, never a
// half-filled result.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An equals sign separates name and value only in arguments that begin with two dashes. The
    // first one counts, so "--pref=level=4" gives the name --pref and the value level=4. Without
    // one, eq is npos and the whole argument is the name.
    const auto eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    const OptionRow* row = findOption(name);
    if (!row) return UsageError{"unknown option \"" + a + "\" (see letterloft --help)"};
    std::string value;
    if (row->valueName.empty()) {
      if (eq != std::string::npos) return UsageError{name + " takes no value, got \"" + a + "\""};
    } else if (row->optionalValue()) {
      // An optional value is read only from the "=" form. In "--autoplay expert" the second word
      // is not consumed and is then reported as an unknown option.
      if (eq != std::string::npos) value = a.substr(eq + 1);
    } else if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else {
      if (i + 1 >= args.size()) return UsageError{name + " needs a value"};
      // Takes the next argument whatever it looks like and steps past it, so "--seed --headless"
      // hands "--headless" to applySeed, which refuses it.
      value = args[++i];
    }
    if (auto err = row->apply(o, value)) return *err;
  }
  if (auto err = checkCombination(o)) return *err;
  return o;
}

// Lays out two columns: names on the left and help from column 24 on, wrapped at 79 - 24 = 55
// characters. The group starts empty, so the first row prints its heading.
std::string usageText() {
  constexpr std::size_t kHelpColumn = 24, kWidth = 79;
  std::string out = "Usage: letterloft [options]\n";
  std::string_view group;
  for (const OptionRow& row : kOptions) {
    if (row.group != group) {
      group = row.group;
      out += "\n" + std::string(group) + ":\n";
    }
    std::string head = "  " + std::string(row.name);
    if (!row.alias.empty()) head += ", " + std::string(row.alias);
    if (!row.valueName.empty())
      head += (row.optionalValue() ? "" : " ") + std::string(row.valueName);
    const auto lines = wrap(row.help, kWidth - kHelpColumn);
    // At least two spaces must separate name and help. "--remote KEY=VALUE" with its indent is 20
    // long and shares the line with its help; "--remote-active KEY=VALUE" is 27, so it gets its
    // own line and the help starts below.
    if (head.size() + 2 > kHelpColumn) {
      out += head + "\n";
      head.clear();
    }
    for (const std::string& line : lines) {
      // Pads the name to the help column. Once head has been cleared, the same call produces pure
      // indentation for the lines that follow.
      head.resize(kHelpColumn, ' ');
      out += head + line + "\n";
      head.clear();
    }
  }
  return out;
}

// The system clock's tick count, in whatever unit the library uses. It changes from run to run, so
// a run seeded this way can be repeated only by passing the same number to --seed.
std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace letterloft
