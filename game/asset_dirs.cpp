#include "game/asset_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>

#include "engine/store/file_read.h"

#include "game/power_colors.h"
#include "ui/sound_clips.h"

#include "language/language_info.h"

namespace letterloft {

namespace fs = std::filesystem;

namespace {

// Every file the game reads, so that an incomplete install is refused at start, naming
// what is missing, rather than found out in play.
std::vector<std::string> required() {
  std::vector<std::string> files = {kFontFile, "config/ads.json"};
  for (const char* clip : kSoundClips) files.push_back(std::string("sounds/") + clip);
  // The pictures the renderer draws (rasterised from assets/art at build time).
  for (const char* art : {"balloon", "balloon-gloss", "cloud", "icon", "sky", "video", "vignette"})
    files.push_back(std::string("art/") + art + ".png");
  for (const PowerColor& p : kPowerColors) files.push_back(std::string("art/") + p.symbolArt + ".png");
  files.emplace_back("art/hand.png");
  // The default and the fallback language; any other is found in languages/ at start.
  for (const std::string_view code : {kDefaultLanguage, kFallbackLanguage}) {
    const std::string dir = "languages/" + std::string(code) + "/";
    for (const char* f : {"alphabet.txt", "words.txt", "weights.txt"}) files.push_back(dir + f);
    for (int length = 3; length <= 7; ++length)
      files.push_back(dir + "tree" + std::to_string(length) + ".json");
  }
  return files;
}

// An empty word list is damaged. Only the size is looked at here; the language check reads
// the whole list when it loads (and refuses one that lacks words of the letter trees).
std::optional<std::string> wordListProblem(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return "cannot be opened";
  struct stat st{};
  std::optional<std::string> problem;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    problem = "not a regular file";
  else if (st.st_size == 0)
    problem = "empty";
  ::close(fd);
  return problem;
}

// Pictures are small; each is read whole and its PNG structure checked, so a damaged one
// stops the start instead of leaving invisible balloons: the signature, a first IHDR of a
// sane size, every chunk whole with a matching CRC (a cut or altered byte anywhere shows),
// some image data, and IEND at the very end. (Checked here without libpng, so that the
// check is the same on every platform; the desktop program also decodes them at start.)
constexpr std::size_t kMaxPictureBytes = 16 << 20;
constexpr std::uint32_t kMaxPictureSide = 16384;

std::uint32_t crc32Of(const unsigned char* p, std::size_t n) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t bigEndian(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::optional<std::string> pngProblem(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 8 || std::memcmp(b, kSignature, 8) != 0) return "not a PNG picture";
  std::size_t at = 8;
  bool first = true, data = false;
  while (true) {
    if (bytes.size() - at < 12) return "cut off";
    const std::uint32_t length = bigEndian(b + at);
    const std::string_view type(bytes.data() + at + 4, 4);
    if (length > bytes.size() - at - 12) return "cut off (in its " + std::string(type) + " chunk)";
    if (crc32Of(b + at + 4, length + 4) != bigEndian(b + at + 8 + length))
      return "damaged (its " + std::string(type) + " chunk fails its check)";
    if (first) {
      if (type != "IHDR" || length != 13) return "damaged (no IHDR chunk first)";
      const std::uint32_t w = bigEndian(b + at + 8), h = bigEndian(b + at + 12);
      if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        return "damaged (a size of " + std::to_string(w) + "x" + std::to_string(h) + ")";
      first = false;
    }
    data = data || type == "IDAT";
    at += 12 + length;
    if (type == "IEND") break;
  }
  if (!data) return "damaged (no image data)";
  if (at != bytes.size()) return "damaged (bytes after its end)";
  return std::nullopt;
}

std::optional<std::string> pictureProblem(const fs::path& file) {
  try {
    return pngProblem(engine::readFileBounded(file, kMaxPictureBytes));
  } catch (const engine::FileReadError& ex) {
    std::string reason = ex.what();
    // The path is in the message already: only what follows it.
    if (const std::string head = file.string() + ": "; reason.starts_with(head)) reason.erase(0, head.size());
    return reason;
  }
}

// The first required file that `dir` lacks or holds damaged ("no X", "a damaged X (why)");
// none when it holds them all, whole. Every file must be a regular file (a FIFO or a
// device in its place would hold the start up when it is opened).
std::optional<std::string> firstProblem(const fs::path& dir) {
  std::error_code ec;
  for (const std::string& f : AssetDirs::requiredFiles())
    if (!fs::is_regular_file(dir / f, ec)) return "no " + f;
  for (const std::string& f : AssetDirs::requiredFiles()) {
    std::optional<std::string> problem;
    if (f.ends_with("/words.txt")) problem = wordListProblem(dir / f);
    if (f.ends_with(".png")) problem = pictureProblem(dir / f);
    if (problem) return "a damaged " + f + ": " + *problem;
  }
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
    const auto problem = firstProblem(c);
    if (!problem) return c;
    tried += (tried.empty() ? "" : "; ") + c.string() + " (" + *problem + ")";
  }
  return "cannot find the game's files; looked in: " + tried;
}

fs::path AssetDirs::executablePath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace letterloft
