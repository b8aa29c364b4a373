/*
 * Backs an output stream with a file descriptor and a 64 KiB buffer, and remembers whether a write
 * failed. Text gathers in Buf until it is full or flushed, and drain writes it out. open must
 * succeed before anything can be written; close flushes what is left and returns the final result.
 */
#include "app/trace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace letterloft {

namespace {

constexpr std::size_t kBufferBytes = 64 << 10;

std::string reason(int err) { return std::error_code(err, std::generic_category()).message(); }

}  // namespace

TraceFile::Buf::Buf() : _buffer(kBufferBytes) { setp(_buffer.data(), _buffer.data() + _buffer.size()); }

bool TraceFile::Buf::drain() {
  const char* p = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  while (left > 0 && !failed) {
    const ssize_t n = ::write(fd, p, left);
    // A signal that interrupts the write is no failure; the same bytes are tried again. A short
    // write just moves p on.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = true;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The buffer is emptied after a failure too, dropping what was not written.
  setp(_buffer.data(), _buffer.data() + _buffer.size());
  return !failed;
}

TraceFile::Buf::int_type TraceFile::Buf::overflow(int_type c) {
  if (fd < 0 || !drain()) return traits_type::eof();
  // An eof argument asks only for room, so there is no character to store.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int TraceFile::Buf::sync() { return fd >= 0 && drain() ? 0 : -1; }

TraceFile::TraceFile() : std::ostream(nullptr) { rdbuf(&_buf); }

TraceFile::~TraceFile() { close(); }

std::optional<std::string> TraceFile::open(const std::filesystem::path& file) {
  const std::string name = file.string();
  // O_NONBLOCK makes opening a FIFO without a reader fail with ENXIO instead of waiting for one.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    setstate(std::ios::badbit);
    if (err == ELOOP) return "the trace file " + name + " is a symbolic link; give the file itself";
    if (err == ENXIO) return "the trace file " + name + " is a FIFO that nothing reads";
    return "cannot write the trace file " + name + ": " + reason(err);
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    setstate(std::ios::badbit);
    return "the trace file " + name + " is a folder";
  }
  // Opened; from here on a slow reader slows the run down rather than failing its writes.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  _buf.fd = fd;
  clear();
  return std::nullopt;
}

bool TraceFile::close() {
  if (_buf.fd < 0) return !_buf.failed;
  flush();
  const bool closed = ::close(_buf.fd) == 0;
  // Makes a second close, such as the destructor's, return the stored result.
  _buf.fd = -1;
  if (!closed) _buf.failed = true;
  if (_buf.failed) setstate(std::ios::badbit);
  return !_buf.failed;
}

}  // namespace letterloft
