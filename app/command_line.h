#pragma once
// The letterloft command line. Parsing never exits or prints: it returns the options or
// a usage error whose text names the offending argument.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace letterloft {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> dataDir;
  // Seconds of frame time to run, then quit (headless runs default to running until a
  // script quits; a window runs until it is closed).
  std::optional<double> duration;
};

struct UsageError {
  std::string message;
};

using ParseResult = std::variant<Options, UsageError>;

[[nodiscard]] ParseResult parseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string usageText();

}  // namespace letterloft
