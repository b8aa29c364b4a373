#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <type_traits>
#include <chrono>
#include <cmath>
#include <limits>

namespace letterloft {

namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Options that take a value: "--name VALUE" or "--name=VALUE".
struct ValueOption {
  const char* name;
  std::optional<UsageError> (*apply)(Options&, const std::string&);
};

std::optional<UsageError> applySeed(Options& o, const std::string& v) {
  std::uint64_t seed = 0;
  if (!parseNumber(v, seed))
    return UsageError{"--seed expects a non-negative integer, got \"" + v + "\""};
  o.seed = seed;
  return std::nullopt;
}

std::optional<UsageError> applyDataDir(Options& o, const std::string& v) {
  if (v.empty()) return UsageError{"--data-dir expects a folder path"};
  o.dataDir = v;
  return std::nullopt;
}

std::optional<UsageError> applyDuration(Options& o, const std::string& v) {
  double d = 0;
  if (!parseNumber(v, d) || !std::isfinite(d) || d < 0)
    return UsageError{"--duration expects a number of seconds (0 or more), got \"" + v + "\""};
  o.duration = d;
  return std::nullopt;
}

std::optional<UsageError> applyScript(Options& o, const std::string& v) {
  if (v.empty()) return UsageError{"--script expects a file path"};
  o.script = v;
  return std::nullopt;
}

std::optional<UsageError> applyTrace(Options& o, const std::string& v) {
  if (v.empty()) return UsageError{"--trace expects a file path"};
  o.trace = v;
  return std::nullopt;
}

std::optional<UsageError> applyPref(Options& o, const std::string& v) {
  auto parsed = parsePrefOption(v);
  if (auto* err = std::get_if<UsageError>(&parsed)) return *err;
  o.prefs.push_back(std::get<PrefSetting>(std::move(parsed)));
  return std::nullopt;
}

std::optional<UsageError> applyRemote(Options& o, const std::string& v) {
  if (auto err = checkRemoteOption(v)) return err;
  o.remotes.push_back(v);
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
    if (!parseNumber(v.substr(start, end - start), n)) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(n)) return std::nullopt;
    }
    out.push_back(n);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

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

std::optional<UsageError> applySeconds(const char* name, std::optional<float>& field,
                                       const std::string& v) {
  float s = 0;
  if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
    return UsageError{std::string(name) + " expects a number of seconds (0 or more), got \"" + v +
                      "\""};
  field = s;
  return std::nullopt;
}

std::optional<UsageError> applyAdFill(Options& o, const std::string& v) {
  float p = 0;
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

std::optional<UsageError> applyAdFail(Options& o, const std::string& v) {
  static constexpr std::array<std::string_view, 4> kKinds{"banner", "interstitial", "rewarded",
                                                          "rewarded-play"};
  std::size_t start = 0;
  for (;;) {
    const auto end = v.find(',', start);
    const std::string kind = v.substr(start, end - start);
    if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end())
      return UsageError{"--ad-fail expects kinds separated by commas (banner, interstitial, "
                        "rewarded, rewarded-play), got \"" + kind + "\""};
    o.ads.fail.push_back(kind);
    if (end == std::string::npos) return std::nullopt;
    start = end + 1;
  }
}

const ValueOption kValueOptions[] = {
    {"--seed", applySeed},         {"--data-dir", applyDataDir},
    {"--duration", applyDuration}, {"--script", applyScript},
    {"--trace", applyTrace},       {"--pref", applyPref},
    {"--remote", applyRemote},     {"--android-sdk", applyAndroidSdk},
    {"--screen", applyScreen},     {"--safe-area", applySafeArea},
    {"--dpi", applyDpi},           {"--ad-fill", applyAdFill},
    {"--ad-latency", applyAdLatency}, {"--ad-fail", applyAdFail},
    {"--ad-expire", applyAdExpire}, {"--ad-reward-seconds", applyAdRewardSeconds},
};

// The body of a double-quoted string: \" \\ \n \t escapes; nothing after the closing quote.
std::optional<std::string> unquote(const std::string& v) {
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    char c = v[i];
    if (c == '"') return std::nullopt;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 2 >= v.size()) return std::nullopt;  // the backslash escapes the closing quote
    switch (v[++i]) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace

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
  if (value.find_first_of(".eE") != std::string::npos) {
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

std::variant<ScreenSetting, UsageError> parseScreenOption(const std::string& text) {
  const auto x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !parseNumber(text.substr(0, x), w) ||
      !parseNumber(text.substr(x + 1), h) || w < 1 || h < 1)
    return UsageError{"--screen expects WIDTHxHEIGHT in pixels (for example 1080x1920), got \"" +
                      text + "\""};
  return ScreenSetting{w, h};
}

std::variant<SafeAreaSetting, UsageError> parseSafeAreaOption(const std::string& text) {
  auto n = splitNumbers<float>(text, ',', 4);
  if (!n || (*n)[0] < 0 || (*n)[1] < 0 || (*n)[2] <= 0 || (*n)[3] <= 0)
    return UsageError{"--safe-area expects X,Y,WIDTH,HEIGHT in pixels from the bottom-left "
                      "corner (for example 0,0,1080,1800), got \"" + text + "\""};
  return SafeAreaSetting{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::variant<DpiSetting, UsageError> parseDpiOption(const std::string& text) {
  auto n = splitNumbers<float>(text, ',', 2);
  if (!n || (*n)[0] <= 0 || (*n)[1] <= 0)
    return UsageError{"--dpi expects XDPI,YDPI, both more than 0 (for example 420,420), got \"" +
                      text + "\""};
  return DpiSetting{(*n)[0], (*n)[1]};
}

std::optional<UsageError> checkRemoteOption(const std::string& text) {
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    return UsageError{"--remote expects KEY=VALUE, got \"" + text + "\""};
  return std::nullopt;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    if (a == "--autoplay") {
      o.autoplay = true;
      continue;
    }
    if (a == "--dev") {
      o.dev = true;
      continue;
    }
    if (a == "--offline") {
      o.ads.offline = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--version") {
      o.version = true;
      continue;
    }
    bool matched = false;
    for (const auto& opt : kValueOptions) {
      std::string name = opt.name;
      std::string value;
      if (a == name) {
        if (i + 1 >= args.size()) return UsageError{name + " needs a value"};
        value = args[++i];
      } else if (a.rfind(name + "=", 0) == 0) {
        value = a.substr(name.size() + 1);
      } else {
        continue;
      }
      if (auto err = opt.apply(o, value)) return *err;
      matched = true;
      break;
    }
    if (!matched) return UsageError{"unknown option \"" + a + "\" (see letterloft --help)"};
  }
  if (o.safeArea && o.screen &&
      (o.safeArea->x + o.safeArea->width > o.screen->width ||
       o.safeArea->y + o.safeArea->height > o.screen->height))
    return UsageError{"--safe-area must lie inside the --screen size"};
  if (!o.headless) {
    if (o.script) return UsageError{"--script needs --headless"};
    if (o.trace) return UsageError{"--trace needs --headless"};
  }
  return o;
}

std::string usageText() {
  return "Usage: letterloft [options]\n"
         "\n"
         "  --headless          run without a window or audio, with a fixed 1/60 s frame step\n"
         "  --seed N            seed of the random generator (reproducible runs)\n"
         "  --data-dir DIR      folder for stored settings and logs\n"
         "                      (default: $XDG_DATA_HOME/letterloft or ~/.local/share/letterloft)\n"
         "  --duration SECONDS  run this many seconds of frame time, then quit\n"
         "  --pref KEY=VALUE    store a setting before the game starts (repeatable); VALUE is\n"
         "                      an integer, a number with a point or a \"quoted string\"\n"
         "  --remote KEY=VALUE  a value of the simulated remote configuration (repeatable)\n"
         "  --autoplay          a bot plays: it spells words from the balloons on the field\n"
         "  --android-sdk N     API level of the simulated phone (default 30; below 26 the\n"
         "                      vibration plug-in has no amplitude control and stays silent)\n"
         "  --dev               show the developer toggles (balloon colours, mode, win button)\n"
         "  --screen WxH        simulate a phone or tablet screen of WxH pixels\n"
         "  --safe-area X,Y,W,H its safe area, in pixels from the bottom-left corner\n"
         "  --dpi X,Y           its display density along x and y (dots per inch)\n"
         "  --offline           the internet is not reachable (no ads load)\n"
         "  --ad-fill P         chance from 0 to 1 that an ad request fills (default 1)\n"
         "  --ad-latency S      seconds from an ad request to its answer\n"
         "  --ad-fail KINDS     loads of these kinds fail: banner, interstitial, rewarded,\n"
         "                      rewarded-play (a loaded video fails to play); commas between\n"
         "  --ad-expire S       a loaded ad expires after S seconds (0: never)\n"
         "  --ad-reward-seconds S  length of the rewarded video's countdown\n"
         "  --script FILE       timed inputs, lines \"<seconds> <action> [argument]\" (headless)\n"
         "                      actions: press NAME, press-letter L, back, tap, quit\n"
         "  --trace FILE        write what happens as JSON lines (headless)\n"
         "  --version           print the version and exit\n"
         "  --help              print this text and exit\n";
}

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace letterloft
