#include "app/command_line.h"

#include <charconv>
#include <cmath>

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
  if (!parseNumber(v, seed)) return UsageError{"--seed expects a non-negative integer, got \"" + v + "\""};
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

const ValueOption kValueOptions[] = {
    {"--seed", applySeed},
    {"--data-dir", applyDataDir},
    {"--duration", applyDuration},
};

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") { o.headless = true; continue; }
    if (a == "--help" || a == "-h") { o.help = true; continue; }
    if (a == "--version") { o.version = true; continue; }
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
         "  --version           print the version and exit\n"
         "  --help              print this text and exit\n";
}

}  // namespace letterloft
