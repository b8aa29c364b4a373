#pragma once
// An input the dictionary builder refuses: the message names the file and the line.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace letterloft::dictionary {

class DictionaryError : public std::runtime_error {
 public:
  DictionaryError(const std::string& source, std::size_t line, const std::string& problem)
      : std::runtime_error(source + ":" + std::to_string(line) + ": " + problem), _line(line) {}
  // A problem with the file as a whole (it cannot be read, it holds nothing).
  DictionaryError(const std::string& source, const std::string& problem)
      : std::runtime_error(source + ": " + problem), _line(0) {}
  // 1-based; 0 when the problem is not on one line.
  [[nodiscard]] std::size_t line() const { return _line; }

 private:
  std::size_t _line;
};

}  // namespace letterloft::dictionary
