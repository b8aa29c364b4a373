#include "app/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace letterloft {

namespace fs = std::filesystem;

namespace {

std::string reason(int err) { return std::error_code(err, std::generic_category()).message(); }

// "process 1234, letterloft": the holder as its lock file and /proc tell; "another
// process" when the file holds no id (its holder is between taking the lock and writing).
std::string holderOf(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  long pid = 0;
  if (n > 0) pid = std::strtol(buf, nullptr, 10);
  if (pid <= 0) return "another process";
  std::string text = "process " + std::to_string(pid);
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  if (comm && std::getline(comm, name) && !name.empty()) text += ", " + name;
  return text;
}

}  // namespace

std::variant<std::unique_ptr<DataDirLock>, std::string> DataDirLock::take(const fs::path& dir) {
  const fs::path file = dir / kLockFile;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    return "cannot make the lock file " + file.string() + ": " +
           (err == ELOOP ? std::string("it is a symbolic link, not a regular file") : reason(err));
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "the lock file " + file.string() + " is not a regular file";
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    std::string problem;
    if (err == EWOULDBLOCK)
      problem = "the data dir " + dir.string() + " is in use by another game (" + holderOf(fd) +
                "); one game at a time keeps its progress there: close that one, or give another --data-dir";
    else
      problem = "cannot lock the data dir " + dir.string() + " (" + file.string() + "): " + reason(err);
    ::close(fd);
    return problem;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Best effort: the id only serves the message of a game refused later.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { ::close(_fd); }

}  // namespace letterloft
