/*
 * Registers itself as a log sink and writes each line under a lock.
 */
#include "app/log_file.h"

#include "engine/core/log.h"

namespace letterloft {

LogFile::LogFile(std::filesystem::path path) : _path(std::move(path)) {
  _token =
      engine::Debug::addSink([this](engine::LogLevel, const std::string& line) { append(line); });
}

LogFile::~LogFile() { engine::Debug::removeSink(_token); }

void LogFile::append(const std::string& line) {
  std::lock_guard lock(_lock);
  if (!_out.is_open()) _out.open(_path, std::ios::app);
  _out << line << '\n';
  // Flushed line by line, so a crash loses no line already appended.
  _out.flush();
}

}  // namespace letterloft
