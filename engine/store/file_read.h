#pragma once
// Reading a whole file that comes from outside (a settings file, a script, a game file, a
// file named on the command line) with a limit on its size. The file is opened without
// blocking and only a regular file is read: a FIFO, a device or a socket is refused at
// once instead of holding the start up. The limit counts the bytes actually read, not the
// size the file system reports: a file that grows while it is read delivers more.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

struct FileReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole content of `file`, at most `maxBytes`. Throws FileReadError whose message
// names the file and the problem: it cannot be opened (with the system's reason), it is a
// folder or not a regular file, a read failed, or it holds more than `maxBytes` bytes.
[[nodiscard]] std::string readFileBounded(const std::filesystem::path& file, std::size_t maxBytes);

// "64 MB", "1 MB", "512 KB", "100 bytes": a limit as an error message gives it.
[[nodiscard]] std::string byteCountText(std::size_t bytes);

}  // namespace engine
