#pragma once
// Appends every debug log line to a file in the data dir for as long as it lives. The file
// is opened with the first line, so a run that logs nothing writes nothing.
#include <filesystem>
#include <fstream>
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

 private:
  std::filesystem::path _path;
  std::ofstream _out;
  std::mutex _lock;  // lines may come from loader threads
  engine::EventToken _token;
};

}  // namespace letterloft
