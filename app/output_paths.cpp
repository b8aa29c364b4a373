#include "app/output_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace letterloft {

namespace fs = std::filesystem;

namespace {

std::string reason(int err) { return std::error_code(err, std::generic_category()).message(); }

// The folder new entries of `p` go into ("." for a bare name).
fs::path folderOf(const fs::path& p) {
  const fs::path parent = p.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::optional<std::string> checkWritableFolder(const fs::path& folder, const std::string& what,
                                               const fs::path& target) {
  // A new entry needs both write and search permission on its folder.
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return std::nullopt;
  return "cannot write " + what + " " + target.string() + ": the folder " + folder.string() +
         " takes no new files (" + reason(errno) + ")";
}

}  // namespace

std::optional<std::string> checkOutputFile(const fs::path& file, const std::string& what) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (fs::is_directory(st)) return what + " " + file.string() + " is a folder";
  if (fs::exists(st)) {
    if (::access(file.c_str(), W_OK) == 0) return std::nullopt;
    return "cannot write " + what + " " + file.string() + ": " + reason(errno);
  }
  const fs::path folder = folderOf(file);
  if (!fs::is_directory(folder, ec))
    return "cannot write " + what + " " + file.string() + ": no folder " + folder.string();
  return checkWritableFolder(folder, what, file);
}

std::optional<std::string> checkOutputDir(const fs::path& dir, const std::string& what) {
  std::error_code ec;
  // For "a/b/c" where only "a" exists, the walk ends at "a". Links are not followed here, so a
  // dangling link also ends it and then fails the folder test below.
  fs::path existing = dir;
  // Walks up to the first part of the path that exists; the rest will be created in it.
  while (!fs::exists(fs::symlink_status(existing, ec)) && existing.has_relative_path()) {
    const fs::path up = existing.parent_path();
    // A relative path such as "new" has no parent left, so the current folder is tested.
    if (up.empty()) {
      existing = ".";
      break;
    }
    existing = up;
  }
  if (!fs::is_directory(existing, ec)) {
    // Equal paths mean the walk never moved: the target itself exists but is something other than
    // a folder.
    if (existing == dir) return what + " " + dir.string() + " is not a folder";
    return "cannot create " + what + " " + dir.string() + ": " + existing.string() + " is not a folder";
  }
  if (::access(existing.c_str(), W_OK | X_OK) == 0) return std::nullopt;
  if (existing == dir) return "cannot write in " + what + " " + dir.string() + ": " + reason(errno);
  return "cannot create " + what + " " + dir.string() + ": " + existing.string() + " takes no new folders (" +
         reason(errno) + ")";
}

namespace {

// The path a name stands for: links followed even where they dangle (a link to a file the
// run will create is that file), then made canonical as far as it exists.
fs::path resolved(const fs::path& p, std::error_code& ec) {
  fs::path at = fs::absolute(p, ec);
  for (int hops = 0; hops < 40 && fs::is_symlink(at, ec); ++hops) {
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return fs::weakly_canonical(at, ec);
}

}  // namespace

const OwnFile* sameFileAs(const fs::path& output, const std::vector<OwnFile>& own) {
  struct stat out{};
  const bool outExists = ::stat(output.c_str(), &out) == 0;
  std::error_code ec;
  const fs::path outCanonical = resolved(output, ec);
  for (const OwnFile& f : own) {
    struct stat st{};
    if (outExists && ::stat(f.path.c_str(), &st) == 0) {
      if (st.st_dev == out.st_dev && st.st_ino == out.st_ino) return &f;
      continue;
    }
    std::error_code fec;
    const fs::path canonical = resolved(f.path, fec);
    if (!ec && !fec && canonical == outCanonical) return &f;
  }
  return nullptr;
}

}  // namespace letterloft
