#pragma once
// Where the game's read-only files are at run time: one folder holding fonts/, sounds/,
// config/ (the ad settings) and languages/<code>/ (alphabet, word list, letter trees and
// weights). An installed game has it in <prefix>/share/letterloft, found from the program's
// own path (<prefix>/bin/letterloft); a game run from its build tree reads <build>/assets,
// where the build copies the shipped files beside the ones it generates. Both hold the
// same tree, so one lookup serves both: the install tree first, then the build tree.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace letterloft {

// The game's font, in the folder: Andika Bold, a face made for reading single letters
// (I and İ, l and 1 differ at a glance), with every Turkish letter.
inline constexpr const char* kFontFile = "fonts/Andika-Bold.ttf";

class AssetDirsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetDirs {
 public:
  // The folder, found on first use (from the running program's path). Throws
  // AssetDirsError naming every place tried when none holds the game's files.
  [[nodiscard]] static const std::filesystem::path& dir();
  // The same folder, under the names of what is read from it: the shipped files and the
  // generated languages.
  [[nodiscard]] static const std::filesystem::path& assets() { return dir(); }
  [[nodiscard]] static const std::filesystem::path& generated() { return dir(); }
  // Finds it now; the error message when nothing is found (also thrown by the above).
  [[nodiscard]] static std::optional<std::string> locate();

  // Every file the game needs, relative to the folder.
  [[nodiscard]] static const std::vector<std::string>& requiredFiles();
  // Where to look for a program at `executable`, in order: the install-relative place,
  // then the build tree this program was built in.
  [[nodiscard]] static std::vector<std::filesystem::path> candidates(
      const std::filesystem::path& executable);
  // The first candidate that holds every required file, whole (word lists not empty,
  // pictures whose PNG chunks are all there and pass their checks), or the error text
  // naming the first file each place lacks ("(no X)") or holds damaged ("(a damaged X:
  // why)").
  [[nodiscard]] static std::variant<std::filesystem::path, std::string> find(
      const std::vector<std::filesystem::path>& candidates);
  // The running program (/proc/self/exe); empty when the system cannot tell.
  [[nodiscard]] static std::filesystem::path executablePath();
};

}  // namespace letterloft
