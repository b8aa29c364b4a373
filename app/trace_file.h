#pragma once
// The file a --trace run writes its lines to. It is written as it goes (a reader may follow
// it, and a killed run leaves every line up to the kill), so it is opened in place rather
// than replaced whole, but never through a symbolic link and never blocking: a FIFO with
// no reader is refused at once instead of holding the start up. A FIFO with a reader, or a
// device such as /dev/null, is written as a stream.
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace letterloft {

class TraceFile final : public std::ostream {
 public:
  TraceFile();
  ~TraceFile() override;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // Creates or truncates `file`; the problem (naming it) when it cannot be opened.
  [[nodiscard]] std::optional<std::string> open(const std::filesystem::path& file);
  // Writes what is buffered and closes the file; false when any write failed.
  bool close();

 private:
  class Buf final : public std::streambuf {
   public:
    Buf();
    int fd = -1;
    bool failed = false;

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    bool drain();
    std::vector<char> _buffer;
  };
  Buf _buf;
};

}  // namespace letterloft
