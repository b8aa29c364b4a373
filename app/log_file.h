#pragma once
// Appends every debug log line to a file in the data dir for as long as it lives. The file
// is opened with the first line, so a run that logs nothing writes nothing. It is opened
// without following a link and without blocking, and only a regular file is written. When
// a write fails (a full disk) the file is closed and opened again for a later line, at most
// once a second, so the log goes on once writing works again; the first line then written
// says how many were lost and why.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/core/event.h"

namespace letterloft {

class LogFile {
 public:
  explicit LogFile(std::filesystem::path path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void append(const std::string& line);

  // Lines not written since the last one that was (0 while the log works).
  [[nodiscard]] std::size_t linesLost() const;

 private:
  bool write(const std::string& text);

  std::filesystem::path _path;
  int _fd = -1;
  std::size_t _lost = 0;
  std::string _lostReason;
  std::chrono::steady_clock::time_point _retryAt{};
  mutable std::mutex _lock;  // lines may come from loader threads
  engine::EventToken _token;
};

}  // namespace letterloft
