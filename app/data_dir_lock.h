#pragma once
// One game per data folder. Two games writing one settings file overwrite each other's
// progress (the one that saves last wins, even with an older level), so a game holds an
// advisory lock (flock) on "letterloft.lock" in its data dir for as long as it runs, and a
// second game on the same folder is refused before it reads or writes anything there. The
// system drops the lock when the process ends, however it ends (kill -9 included), so a
// lock file left behind never blocks a later game. The file holds the holder's process id,
// for the refusal's message.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace letterloft {

inline constexpr const char* kLockFile = "letterloft.lock";

class DataDirLock {
 public:
  // Takes the lock of `dir` (which exists): the lock, held until it is destroyed, or the
  // problem ("the data dir D is in use by another game (process 1234, letterloft); ...").
  [[nodiscard]] static std::variant<std::unique_ptr<DataDirLock>, std::string> take(
      const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace letterloft
