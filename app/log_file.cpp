/*
 * Writes log lines to an append-only file through a plain descriptor. The constructor registers a
 * sink that calls append(), which opens the file when needed and holds the lock throughout. A
 * failure closes the descriptor, counts the line and sets the time of the next try.
 */
#include "app/log_file.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/store/file_write.h"
#include "engine/core/log.h"

namespace letterloft {

namespace {

constexpr auto kRetryEvery = std::chrono::seconds(1);

}  // namespace

LogFile::LogFile(std::filesystem::path path) : _path(std::move(path)) {
  _token =
      engine::Debug::addSink([this](engine::LogLevel, const std::string& line) { append(line); });
}

LogFile::~LogFile() {
  // The sink holds `this`, so it goes before the descriptor is closed.
  engine::Debug::removeSink(_token);
  if (_fd >= 0) ::close(_fd);
}

// Called with the lock held and `_fd` open. Goes on after a partial write or a signal.
bool LogFile::write(const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(_fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      _lostReason = n < 0 ? std::error_code(errno, std::generic_category()).message() : "a short write";
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void LogFile::append(const std::string& line) {
  std::lock_guard lock(_lock);
  const auto now = std::chrono::steady_clock::now();
  if (_fd < 0) {
    // A line that comes while the file is broken waits for the next try; nothing blocks.
    if (now < _retryAt) {
      ++_lost;
      return;
    }
    std::string problem;
    _fd = engine::openForAppend(_path, problem);
    if (_fd < 0) {
      _lostReason = problem;
      _retryAt = now + kRetryEvery;
      ++_lost;
      return;
    }
  }
  std::string text;
  // After three lines lost to a full disk this starts with "(3 earlier log lines could not be
  // written: ...)". The count is cleared only once the write succeeds.
  if (_lost > 0)
    text = "(" + std::to_string(_lost) + " earlier log line" + (_lost == 1 ? "" : "s") +
           " could not be written: " + _lostReason + ")\n";
  text += line + '\n';
  // One write a line (O_APPEND): lines of two writers never interleave mid-line.
  if (write(text)) {
    _lost = 0;
    return;
  }
  ::close(_fd);
  _fd = -1;
  _retryAt = now + kRetryEvery;
  ++_lost;
}

std::size_t LogFile::linesLost() const {
  std::lock_guard lock(_lock);
  return _lost;
}

}  // namespace letterloft
