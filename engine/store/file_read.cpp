#include "engine/store/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string reason(int err) { return std::error_code(err, std::generic_category()).message(); }

// Closes the descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string byteCountText(std::size_t bytes) {
  constexpr std::size_t kKB = 1024, kMB = kKB * 1024;
  if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= kKB && bytes % kKB == 0) return std::to_string(bytes / kKB) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::string readFileBounded(const std::filesystem::path& file, std::size_t maxBytes) {
  const std::string name = file.string();
  // Without blocking: opening a FIFO with no writer would wait forever (and a device may
  // too); what is opened is then looked at, and only a regular file is read.
  const Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (in.fd < 0) throw FileReadError(name + ": cannot open: " + reason(errno));
  struct stat st{};
  if (::fstat(in.fd, &st) != 0) throw FileReadError(name + ": cannot open: " + reason(errno));
  if (S_ISDIR(st.st_mode)) throw FileReadError(name + ": is a folder, not a file");
  if (!S_ISREG(st.st_mode)) {
    const char* kind = S_ISFIFO(st.st_mode)                          ? "a FIFO"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISSOCK(st.st_mode)                        ? "a socket"
                                                                     : "something else";
    throw FileReadError(name + ": is " + std::string(kind) + ", not a regular file");
  }
  std::string text;
  // The reported size is only a hint for the first allocation (a file may grow or shrink
  // while it is read).
  if (st.st_size > 0 && static_cast<std::size_t>(st.st_size) <= maxBytes)
    text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) throw FileReadError(name + ": cannot read: " + reason(errno));
    if (n == 0) return text;
    if (static_cast<std::size_t>(n) > maxBytes - text.size())
      throw FileReadError(name + ": larger than " + byteCountText(maxBytes) + ", too large to be read");
    text.append(buf, static_cast<std::size_t>(n));
  }
}

}  // namespace engine
