#include "game/asset_dirs.h"

#include <mutex>

namespace letterloft {

namespace fs = std::filesystem;

namespace {

// The files without which the game cannot start, one of each kind.
constexpr const char* kAssetMarkers[] = {"fonts/DejaVuSans-Bold.ttf", "sounds/pop.wav"};
constexpr const char* kGeneratedMarkers[] = {"languages/tr-tr/weights.txt",
                                             "languages/tr-tr/tree3.json"};

bool holdsAll(const fs::path& dir, const auto& markers) {
  std::error_code ec;
  for (const char* m : markers)
    if (!fs::is_regular_file(dir / m, ec)) return false;
  return true;
}

std::string describe(const AssetPlace& p) {
  if (p.assets == p.generated) return p.assets.string();
  return p.assets.string() + " with " + p.generated.string();
}

// Found once for the process: the files do not move while the game runs.
struct Found {
  std::mutex lock;
  std::optional<AssetPlace> place;
  std::optional<std::string> error;
};

Found& found() {
  static Found f;
  return f;
}

const AssetPlace& place() {
  if (auto error = AssetDirs::locate()) throw AssetDirsError(*error);
  return *found().place;
}

}  // namespace

const fs::path& AssetDirs::assets() { return place().assets; }
const fs::path& AssetDirs::generated() { return place().generated; }

std::optional<std::string> AssetDirs::locate() {
  Found& f = found();
  std::lock_guard guard(f.lock);
  if (!f.place && !f.error) {
    auto result = find(candidates(executablePath()));
    if (auto* p = std::get_if<AssetPlace>(&result))
      f.place = *p;
    else
      f.error = std::get<std::string>(result);
  }
  return f.error;
}

std::vector<AssetPlace> AssetDirs::candidates(const fs::path& executable) {
  std::vector<AssetPlace> out;
  if (!executable.empty()) {
    const fs::path installed =
        (executable.parent_path() / LETTERLOFT_INSTALL_DATA_DIR).lexically_normal();
    out.push_back({installed, installed});
  }
  out.push_back({fs::path(LETTERLOFT_ASSET_DIR), fs::path(LETTERLOFT_GENERATED_ASSET_DIR)});
  return out;
}

std::variant<AssetPlace, std::string> AssetDirs::find(const std::vector<AssetPlace>& candidates) {
  std::string tried;
  for (const AssetPlace& c : candidates) {
    if (holdsAll(c.assets, kAssetMarkers) && holdsAll(c.generated, kGeneratedMarkers)) return c;
    tried += (tried.empty() ? "" : "; ") + describe(c);
  }
  return "cannot find the game's files (" + std::string(kAssetMarkers[0]) + ", " +
         kGeneratedMarkers[0] + " and the rest); looked in: " + tried;
}

fs::path AssetDirs::executablePath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace letterloft
