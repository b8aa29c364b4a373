#pragma once
// Checks of the places a run will write to (the data dir, the trace, the screenshot),
// made before anything is written, so that a typo in one of them costs nothing: no folder
// made, no settings file moved aside. Each answers the problem, naming the path, or
// nothing when the place looks writable. They only look (stat and access); the writes
// themselves still report their own failures.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace letterloft {

// A file that will be created or replaced: not a folder; its folder exists and takes new
// files, or the file exists and may be written. `what` names it ("the trace file").
[[nodiscard]] std::optional<std::string> checkOutputFile(const std::filesystem::path& file,
                                                         const std::string& what);
// A folder that will be created when missing and then written in: it is a writable folder,
// or its nearest existing parent is one.
[[nodiscard]] std::optional<std::string> checkOutputDir(const std::filesystem::path& dir,
                                                        const std::string& what);

// A file the run itself reads or writes, with what it is ("the stored settings").
struct OwnFile {
  std::filesystem::path path;
  std::string what;
};
// The first of `own` that `output` names, compared by identity: the same device and inode
// where both exist (a link or a second hard link to the file counts as the file), else the
// same canonical path (links and ".." resolved as far as the path exists).
[[nodiscard]] const OwnFile* sameFileAs(const std::filesystem::path& output, const std::vector<OwnFile>& own);

}  // namespace letterloft
