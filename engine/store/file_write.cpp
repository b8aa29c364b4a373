/*
 * Replaces whole files through a temporary one and opens files for appending, with plain POSIX
 * calls. replaceFileAtomically checks the target, takes a descriptor from createTempBeside, fills
 * it with writeAll, then syncs, closes and renames. Errors travel in errno until fail() turns them
 * into an exception, so errno has to be captured before any cleanup call can change it.
 * tempFileOwner parses the names createTempBeside builds, so the two must change together.
 */
#include "engine/store/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string reasonOf(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

[[noreturn]] void fail(const std::string& step, int err) {
  throw FileWriteError(step + " failed (" + reasonOf(err) + ")", reasonOf(err));
}

fs::path folderOf(const fs::path& file) {
  // A bare name such as "a.txt" has an empty parent, which open() cannot use; "." stands for the
  // current folder.
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      // A zero return sets no errno, yet the caller builds its message from it.
      errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Some file systems refuse to sync a folder; the rename is done by then, so a refusal only
// means the new name may not survive a power cut.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string notRegularFileKind(const fs::path& target) {
  struct stat st{};
  // lstat looks at the entry itself, so a link is reported as a link even when it points at a
  // regular file.
  if (::lstat(target.c_str(), &st) != 0) return "";
  if (S_ISREG(st.st_mode)) return "";
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}

TempFile createTempBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string pid = std::to_string(::getpid());
  // The name is hard to guess (a random number besides the counter), and a name left by a
  // writer that died, or planted by someone else, is skipped, never opened: O_EXCL fails
  // on any existing entry, links included.
  static thread_local std::mt19937 random{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path tmp = target;
    const unsigned n = counter.fetch_add(1) + 1;
    // The random part always has nine digits, 100000000 to 999999999; counter 4 with 123456789
    // ends the name in "-4123456789".
    tmp += ".tmp-" + pid + "-" + std::to_string(n) + std::to_string(100000000 + random() % 900000000);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return TempFile{fd, tmp};
    if (errno == EEXIST || errno == ELOOP) continue;
    fail("creating " + quoted(tmp), errno);
  }
  fail("creating a temporary file beside " + quoted(target), EEXIST);
}

long tempFileOwner(std::string_view name, std::string_view fileName) {
  const std::string prefix = std::string(fileName) + ".tmp-";
  if (!name.starts_with(prefix)) return 0;
  const std::string rest(name.substr(prefix.size()));
  char* end = nullptr;
  const long pid = std::strtol(rest.c_str(), &end, 10);
  // strtol accepts signs and leading spaces, which createTempBeside never writes after the prefix,
  // so such names are turned down here.
  if (end == rest.c_str() || pid <= 0 || rest[0] == '-' || rest[0] == '+' || rest[0] == ' ') return 0;
  if (*end == '\0') return pid;
  if (*end != '-' || end[1] == '\0') return 0;
  // After the second dash only digits may follow: "123-4" gives 123, "123-4x" gives 0.
  for (const char* p = end + 1; *p; ++p)
    if (*p < '0' || *p > '9') return 0;
  return pid;
}

int openForAppend(const fs::path& file, std::string& problem) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    problem = quoted(file) + ": " +
              (err == ELOOP   ? std::string("is a symbolic link, not a regular file")
               : err == ENXIO ? std::string("is a FIFO, not a regular file")
                              : reasonOf(err));
    return -1;
  }
  struct stat st{};
  // A FIFO that already has a reader opens without error, so the type is checked on the
  // descriptor, which cannot be swapped as a path can.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    problem = quoted(file) + ": is not a regular file";
    return -1;
  }
  return fd;
}

void replaceFileAtomically(const fs::path& target, std::string_view bytes) {
  // rename() would replace a link or a FIFO itself, so the refusal comes before anything is
  // created.
  if (const std::string kind = notRegularFileKind(target); !kind.empty()) {
    throw FileWriteError(quoted(target) + " is " + kind + ", not a regular file; it is not replaced",
                         "not a regular file");
  }
  const TempFile tmp = createTempBeside(target);
  const auto failAndRemove = [&](const std::string& step, int err) {
    ::unlink(tmp.path.c_str());
    fail(step, err);
  };
  if (!writeAll(tmp.fd, bytes)) {
    const int err = errno;
    ::close(tmp.fd);
    failAndRemove("writing " + quoted(tmp.path), err);
  }
  // The data must be on disk before the rename, or a power cut could leave the new name with
  // incomplete content.
  if (::fsync(tmp.fd) != 0) {
    const int err = errno;
    ::close(tmp.fd);
    failAndRemove("syncing " + quoted(tmp.path), err);
  }
  // close() can report a late write error; the target is still untouched at this point.
  if (::close(tmp.fd) != 0) failAndRemove("closing " + quoted(tmp.path), errno);
  if (::rename(tmp.path.c_str(), target.c_str()) != 0) failAndRemove("renaming " + quoted(tmp.path), errno);
  syncFolder(folderOf(target));
}

}  // namespace engine
