/*
 * Reads command-line options as name and value pairs, and runs a tool's body with its exceptions
 * turned into messages and exit codes. ParseOptions has to be called inside the body for RunTool
 * to report its UsageError.
 */
#include "tools/dictionary/options.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace letterloft::dictionary {
namespace {

bool Among(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::map<std::string, std::string> ParseOptions(std::span<char* const> args,
                                                const std::vector<std::string>& required,
                                                const std::vector<std::string>& optional) {
  std::map<std::string, std::string> options;
  // Names stand at even positions, and whatever follows a name is its value, even if it looks like
  // an option.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string name = args[i];
    if (!Among(required, name) && !Among(optional, name)) {
      throw UsageError{"unknown option " + name};
    }
    if (i + 1 >= args.size()) throw UsageError{name + " needs a value"};
    // emplace keeps the first value and reports false for a repeated name.
    if (!options.emplace(name, args[i + 1]).second) throw UsageError{name + " given twice"};
  }
  for (const std::string& name : required) {
    if (!options.count(name)) throw UsageError{"missing " + name};
  }
  return options;
}

int RunTool(std::string_view name, std::string_view usage, const std::function<void()>& body) {
  // The "%.*s" format takes its length as an int.
  const int nameLength = static_cast<int>(name.size());
  try {
    body();
  } catch (const UsageError& e) {
    std::fprintf(stderr, "%.*s: %s\n%.*s", nameLength, name.data(), e.problem.c_str(),
                 static_cast<int>(usage.size()), usage.data());
    // Usage errors return 2 and other failures 1, so callers can tell them apart.
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%.*s: %s\n", nameLength, name.data(), e.what());
    return 1;
  }
  return 0;
}

}  // namespace letterloft::dictionary
