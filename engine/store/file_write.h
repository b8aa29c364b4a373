#pragma once
// Writing a file whole so that a crash, a kill or a full disk leaves either the old or the
// new content, never a mix, and so that nothing found at the path is followed: the bytes go
// to a temporary file created beside the target (same folder, so the rename stays on one
// file system) with O_CREAT | O_EXCL | O_NOFOLLOW under a name no other writer uses, and
// that file is renamed over the target. A link or a device planted at the temporary name
// therefore makes the create fail instead of having its target overwritten, and a target
// that is not a regular file (a device node, a FIFO, a folder, a link) is refused, never
// replaced.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct FileWriteError : std::runtime_error {
  // `reason`: the system's reason alone ("No space left on device"), for short notices.
  FileWriteError(const std::string& message, std::string reason)
      : std::runtime_error(message), _reason(std::move(reason)) {}
  [[nodiscard]] const std::string& reason() const { return _reason; }

 private:
  std::string _reason;
};

// A temporary file created exclusively beside `target`: "<target>.tmp-<pid>-<digits>" (a
// counter and a random number), open for
// writing (close-on-exec, mode 0600). The caller writes, closes and renames or unlinks it.
struct TempFile {
  int fd = -1;
  std::filesystem::path path;
};
// Throws FileWriteError naming the temporary file when it cannot be made.
[[nodiscard]] TempFile createTempBeside(const std::filesystem::path& target);

// The process id in a temporary file name made by createTempBeside for a file named
// `fileName` ("settings.txt.tmp-123-4" gives 123, also the older "settings.txt.tmp-123");
// 0 when `name` is not one.
[[nodiscard]] long tempFileOwner(std::string_view name, std::string_view fileName);

// Nothing when `target` is missing or a regular file; else what it is ("a symbolic link",
// "a FIFO", "a device", "a folder", "a socket"), for the refusal of a writer.
[[nodiscard]] std::string notRegularFileKind(const std::filesystem::path& target);

// Opens `file` for appending (created when missing, mode 0644, close-on-exec) without
// following a link and without blocking, and keeps it only when it is a regular file.
// The descriptor, or -1 with `problem` set (naming the file).
[[nodiscard]] int openForAppend(const std::filesystem::path& file, std::string& problem);

// Writes `bytes` to `target` through a temporary file: create, write, fsync, close, rename,
// then a sync of the folder (where the file system allows it). Throws FileWriteError naming
// `target` and the step that failed; the temporary file is then removed and any earlier
// `target` is untouched.
void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace engine
