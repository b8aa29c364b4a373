#pragma once
// Checks of the places a run will write to (the data dir, the trace, the screenshot),
// made before anything is written, so that a typo in one of them costs nothing: no folder
// made, no settings file moved aside. Each answers the problem, naming the path, or
// nothing when the place looks writable. They only look (stat and access); the writes
// themselves still report their own failures.
#include <filesystem>
#include <optional>
#include <string>

namespace letterloft {

// A file that will be created or replaced: not a folder; its folder exists and takes new
// files, or the file exists and may be written. `what` names it ("the trace file").
[[nodiscard]] std::optional<std::string> checkOutputFile(const std::filesystem::path& file,
                                                         const std::string& what);
// A folder that will be created when missing and then written in: it is a writable folder,
// or its nearest existing parent is one.
[[nodiscard]] std::optional<std::string> checkOutputDir(const std::filesystem::path& dir,
                                                        const std::string& what);

}  // namespace letterloft
