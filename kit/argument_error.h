#pragma once
// The error that the kit's conversions, pool and colour parser raise for a bad argument.
// Its message is the text a caller shows or logs, verbatim.
#include <stdexcept>
#include <string>

namespace kit {

class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace kit
