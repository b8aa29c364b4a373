#pragma once
// The command lines of the dictionary tools: a command, then "--name value" pairs.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace letterloft::dictionary {

// A command line the tool cannot run; the tool prints the problem and its usage.
struct UsageError {
  std::string problem;
};

// The "--name value" pairs of args (the command line after the program and its command). Each
// name must be one of required or optional and stand at most once; every required name must
// be given. Throws UsageError.
[[nodiscard]] std::map<std::string, std::string> ParseOptions(
    std::span<char* const> args, const std::vector<std::string>& required,
    const std::vector<std::string>& optional = {});

// Runs a tool's main body and gives its exit status: 0 when it returns, 2 after a UsageError
// (the problem and then usage on stderr), 1 after any other exception (its message).
[[nodiscard]] int RunTool(std::string_view name, std::string_view usage,
                          const std::function<void()>& body);

}  // namespace letterloft::dictionary
