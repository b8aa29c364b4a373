#pragma once
// The text of a remote values file: a JSON object of key -> string, number (kept as
// written, so "0.60" reaches the getters as "0.60"), true/false or null (no value, kept as
// an empty text). Parsed iteratively: a damaged file's nesting is bounded by memory, not
// by the stack.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace letterloft {

// A malformed values file or --remote option (names the file or option and the place).
class RemoteValuesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The values, or a RemoteValuesError naming `sourceName` and the line and column.
[[nodiscard]] std::map<std::string, std::string> parseRemoteValues(std::string_view json,
                                                                   const std::string& sourceName);

}  // namespace letterloft
