#include "game/asset_dirs.h"

#include <mutex>

#include "language/language_info.h"

namespace letterloft {

namespace fs = std::filesystem;

namespace {

// Every file the game reads, so that an incomplete install is refused at start, naming
// what is missing, rather than found out in play.
std::vector<std::string> required() {
  std::vector<std::string> files = {"fonts/DejaVuSans-Bold.ttf", "sounds/pop.wav",
                                    "sounds/correct.wav",        "sounds/wrong.wav",
                                    "sounds/remove.wav",         "config/ads.json"};
  // The default and the fallback language; any other is found in languages/ at start.
  for (const std::string_view code : {kDefaultLanguage, kFallbackLanguage}) {
    const std::string dir = "languages/" + std::string(code) + "/";
    for (const char* f : {"alphabet.txt", "words.txt", "weights.txt"}) files.push_back(dir + f);
    for (int length = 3; length <= 7; ++length)
      files.push_back(dir + "tree" + std::to_string(length) + ".json");
  }
  return files;
}

// The first required file that `dir` lacks; none when it holds them all.
std::optional<std::string> firstMissing(const fs::path& dir) {
  std::error_code ec;
  for (const std::string& f : AssetDirs::requiredFiles())
    if (!fs::is_regular_file(dir / f, ec)) return f;
  return std::nullopt;
}

// Found once for the process: the files do not move while the game runs.
struct Found {
  std::mutex lock;
  std::optional<fs::path> dir;
  std::optional<std::string> error;
};

Found& found() {
  static Found f;
  return f;
}

}  // namespace

const fs::path& AssetDirs::dir() {
  if (auto error = locate()) throw AssetDirsError(*error);
  return *found().dir;
}

std::optional<std::string> AssetDirs::locate() {
  Found& f = found();
  std::lock_guard guard(f.lock);
  if (!f.dir && !f.error) {
    auto result = find(candidates(executablePath()));
    if (auto* p = std::get_if<fs::path>(&result))
      f.dir = *p;
    else
      f.error = std::get<std::string>(result);
  }
  return f.error;
}

const std::vector<std::string>& AssetDirs::requiredFiles() {
  static const std::vector<std::string> files = required();
  return files;
}

std::vector<fs::path> AssetDirs::candidates(const fs::path& executable) {
  std::vector<fs::path> out;
  if (!executable.empty())
    out.push_back((executable.parent_path() / LETTERLOFT_INSTALL_DATA_DIR).lexically_normal());
  out.push_back(fs::path(LETTERLOFT_GENERATED_ASSET_DIR));
  return out;
}

std::variant<fs::path, std::string> AssetDirs::find(const std::vector<fs::path>& candidates) {
  std::string tried;
  for (const fs::path& c : candidates) {
    const auto missing = firstMissing(c);
    if (!missing) return c;
    tried += (tried.empty() ? "" : "; ") + c.string() + " (no " + *missing + ")";
  }
  return "cannot find the game's files; looked in: " + tried;
}

fs::path AssetDirs::executablePath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace letterloft
