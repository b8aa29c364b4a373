#pragma once
// Errors of the language data at the edges: a file that cannot be read, a word list, letter
// tree or letter weights text that is malformed. Each message names the file (the source
// name the caller gave) and where in it the problem is.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace letterloft {

class LanguageDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A malformed letter-tree text, with where the offending token starts (for a syntax error,
// where the reader stopped). Line and column are 1-based; the column counts code points.
class LetterTreeError : public LanguageDataError {
 public:
  LetterTreeError(const std::string& source, std::size_t line, std::size_t column,
                  std::size_t offset, const std::string& problem)
      : LanguageDataError(source + ":" + std::to_string(line) + ":" + std::to_string(column) +
                          " (byte " + std::to_string(offset) + "): " + problem),
        _line(line),
        _column(column),
        _offset(offset) {}
  [[nodiscard]] std::size_t line() const { return _line; }
  [[nodiscard]] std::size_t column() const { return _column; }
  [[nodiscard]] std::size_t offset() const { return _offset; }

 private:
  std::size_t _line;
  std::size_t _column;
  std::size_t _offset;
};

// A malformed line of a line-based text (word list, letter weights); line is 1-based.
class LineError : public LanguageDataError {
 public:
  LineError(const std::string& source, std::size_t line, const std::string& problem)
      : LanguageDataError(source + ":" + std::to_string(line) + ": " + problem), _line(line) {}
  [[nodiscard]] std::size_t line() const { return _line; }

 private:
  std::size_t _line;
};

class WordListError : public LineError {
 public:
  using LineError::LineError;
};

class LetterWeightsError : public LineError {
 public:
  using LineError::LineError;
};

}  // namespace letterloft
