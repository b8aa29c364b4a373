#pragma once
// Where the game's read-only files are at run time: the shipped ones (fonts/, sounds/) and
// the ones the build generates from the word lists (languages/<code>/). An installed game
// has both in <prefix>/share/letterloft, found from the program's own path
// (<prefix>/bin/letterloft); a game run from its build tree reads the source tree's
// assets/ and the build tree's generated assets/.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace letterloft {

struct AssetPlace {
  std::filesystem::path assets;     // holds fonts/ and sounds/
  std::filesystem::path generated;  // holds languages/
};

class AssetDirsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetDirs {
 public:
  // The places, found on first use (from the running program's path). Throw
  // AssetDirsError naming every place tried when none holds the game's files.
  [[nodiscard]] static const std::filesystem::path& assets();
  [[nodiscard]] static const std::filesystem::path& generated();
  // Finds them now; the error message when nothing is found (also thrown by the two above).
  [[nodiscard]] static std::optional<std::string> locate();

  // Where to look for a program at `executable`, in order: the install-relative place,
  // then the build tree this program was built in.
  [[nodiscard]] static std::vector<AssetPlace> candidates(const std::filesystem::path& executable);
  // The first candidate that holds the files the game cannot start without, or the error
  // text naming the files and every place tried.
  [[nodiscard]] static std::variant<AssetPlace, std::string> find(
      const std::vector<AssetPlace>& candidates);
  // The running program (/proc/self/exe); empty when the system cannot tell.
  [[nodiscard]] static std::filesystem::path executablePath();
};

}  // namespace letterloft
