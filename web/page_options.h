#pragma once
// What the page's address asks for, from its query string (?trace=1&seed=7):
//   trace=1   the trace (JSON lines) and every log line go to the browser console
//   seed=N    the random generator's seed (default: the clock)
// Other parameters are left alone (web hosts and links add their own); a known one with a
// value it cannot take is named in `problems` and ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace letterloft::web {

struct PageOptions {
  bool trace = false;
  std::optional<std::uint64_t> seed;
  std::vector<std::string> problems;
};

// `query`: the address's search part, with or without its leading '?'. Values are
// percent-decoded ('+' is a space).
[[nodiscard]] PageOptions parsePageOptions(std::string_view query);

}  // namespace letterloft::web
