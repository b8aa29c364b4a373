#include "app/game_app.h"

#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "app/data_dir_lock.h"
#include "app/headless_runner.h"
#include "app/output_paths.h"
#include "app/screen_runner.h"
#include "app/screenshot.h"
#include "app/script.h"
#include "app/stop_signals.h"
#include "engine/store/file_write.h"
#include "engine/store/prefs.h"
#include "game/asset_dirs.h"
#include "kit/pixel_image.h"
#include "language/language_info.h"

namespace letterloft {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "settings.txt";

// The files the run keeps in its data dir.
constexpr const char* kDataDirFiles[][2] = {
    {"settings.txt", "the stored settings"},
    {"letterloft.log", "the log"},
    {"analytics.jsonl", "the analytics event log"},
    {kLockFile, "the data dir's lock file"},
    {".write-test", "the data dir's write probe"},
};

// The data dir must exist and take a file before the game writes anything to it. The probe
// is a file of its own, created exclusively (never through a link, never a FIFO), then
// removed. Each file the run keeps there must be a regular file or missing: a link, a FIFO
// or a device in its place is refused here, named, rather than written through or waited on.
bool prepareDataDir(const fs::path& dir, std::string& problem) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    problem = "cannot create the data dir " + dir.string() + ": " + ec.message();
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    problem = "the data dir " + dir.string() + " is not a folder";
    return false;
  }
  for (const auto& [name, what] : kDataDirFiles) {
    if (std::string_view(name) == ".write-test") continue;
    if (const std::string kind = engine::notRegularFileKind(dir / name); !kind.empty()) {
      problem = std::string(what) + " " + (dir / name).string() + " is " + kind +
                (kind == "a symbolic link"
                     ? "; the game writes only real files there: put the file itself in its place, or give "
                       "the folder it is in with --data-dir"
                     : ", not a regular file; move it away or give another --data-dir");
      return false;
    }
  }
  try {
    const engine::TempFile probe = engine::createTempBeside(dir / ".write-test");
    const bool written = ::write(probe.fd, "ok", 2) == 2;
    const bool closed = ::close(probe.fd) == 0;
    ::unlink(probe.path.c_str());
    if (!written || !closed) {
      problem = "cannot write in the data dir " + dir.string();
      return false;
    }
  } catch (const engine::FileWriteError& ex) {
    problem = "cannot write in the data dir " + dir.string() + ": " + ex.what();
    return false;
  }
  return true;
}

// Every file this run reads or writes besides its outputs: an output that names one of them
// would replace it (the stored progress, a game file, the program itself).
std::vector<OwnFile> ownFiles(const Options& o, const fs::path& dataDir) {
  std::vector<OwnFile> own;
  for (const auto& [name, what] : kDataDirFiles) own.push_back({dataDir / name, what});
  if (o.script) own.push_back({*o.script, "the script"});
  for (const std::string& f : AssetDirs::requiredFiles()) own.push_back({AssetDirs::dir() / f, "a game file"});
  if (const fs::path self = AssetDirs::executablePath(); !self.empty()) own.push_back({self, "the program"});
  return own;
}

std::optional<std::string> checkNotOwn(const fs::path& output, const char* option, const std::vector<OwnFile>& own) {
  const OwnFile* same = sameFileAs(output, own);
  if (!same) return std::nullopt;
  return std::string(option) + " " + output.string() + " names " + same->what + " of this run (" +
         same->path.string() + "), which it would replace; give another file";
}

// The largest picture a screenshot is made at (each side): far beyond any phone or tablet,
// and a 16384x16384 frame would need gigabytes.
constexpr int kMaxShotSide = 8192;

// Every place the run writes to, checked before anything is written (the data dir is
// made and the settings file opened only after this).
std::optional<std::string> checkOutputs(const Options& o, const fs::path& dataDir) {
  const std::vector<OwnFile> own = ownFiles(o, dataDir);
  if (o.screenshot) {
    if (auto problem = checkNotOwn(*o.screenshot, "--screenshot", own)) return problem;
    if (auto problem = Screenshot::checkFile(*o.screenshot)) return problem;
    if (o.headless && o.screen && (o.screen->width > kMaxShotSide || o.screen->height > kMaxShotSide)) {
      return "the screenshot would be " + std::to_string(o.screen->width) + "x" + std::to_string(o.screen->height) +
             " pixels; a screenshot is at most " + std::to_string(kMaxShotSide) + " pixels on a side";
    }
  }
  if (o.trace) {
    if (auto problem = checkNotOwn(*o.trace, "--trace", own)) return problem;
    if (auto problem = checkOutputFile(*o.trace, "the trace file")) return problem;
    if (o.screenshot && sameFileAs(*o.trace, {{*o.screenshot, "the screenshot"}}))
      return "--trace " + *o.trace + " and --screenshot name the same file; give two files";
  }
  return checkOutputDir(dataDir, "the data dir");
}

int run(const Options& o, const Script& script, const fs::path& dataDir) {
  try {
    if (o.headless && o.screenshot) return runHeadlessWithScreenshot(o, script, dataDir, std::cerr);
    if (o.headless) return runHeadless(o, script, dataDir, std::cerr);
    return runOnScreen(o, dataDir / kSettingsFile);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "letterloft: out of memory\n");
    return 1;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "letterloft: %s\n", ex.what());
    return 1;
  }
}

// The pictures decoded whole (the place's check looked at their structure only): a
// damaged one is named and the game does not start, rather than drawing invisible balloons.
std::optional<std::string> undecodablePicture() {
  for (const std::string& f : AssetDirs::requiredFiles()) {
    if (!f.ends_with(".png")) continue;
    try {
      (void)kit::readPngFile(AssetDirs::dir() / f);
    } catch (const std::exception& ex) {
      return std::string("a game file is damaged: ") + ex.what();
    }
  }
  return std::nullopt;
}

}  // namespace

int runGame(const Options& o) {
  if (auto missing = AssetDirs::locate()) {
    std::fprintf(stderr, "letterloft: %s\n", missing->c_str());
    return 1;
  }
  if (auto damaged = undecodablePicture()) {
    std::fprintf(stderr, "letterloft: %s\n", damaged->c_str());
    return 1;
  }
  if (o.language) {
    const auto codes = LanguageCodes(AssetDirs::generated() / "languages");
    if (std::find(codes.begin(), codes.end(), *o.language) == codes.end()) {
      std::string known;
      for (const auto& c : codes) known += (known.empty() ? "" : ", ") + c;
      std::fprintf(stderr, "letterloft: --language: the game has no language \"%s\" (it has %s)\n",
                   o.language->c_str(), known.c_str());
      return 2;
    }
  }
  fs::path dataDir;
  try {
    dataDir = o.dataDir ? fs::path(*o.dataDir) : engine::Prefs::defaultDataDir();
  } catch (const engine::PrefsError& ex) {
    std::fprintf(stderr, "letterloft: %s (give one with --data-dir)\n", ex.what());
    return 2;
  }
  if (auto problem = checkOutputs(o, dataDir)) {
    std::fprintf(stderr, "letterloft: %s\n", problem->c_str());
    return 2;
  }
  Script script;
  if (o.script) {
    auto loaded = loadScript(*o.script);
    if (auto* err = std::get_if<ScriptError>(&loaded)) {
      std::fprintf(stderr, "letterloft: %s\n", err->message.c_str());
      return 2;
    }
    script = std::get<Script>(std::move(loaded));
  }
  std::string problem;
  if (!prepareDataDir(dataDir, problem)) {
    std::fprintf(stderr, "letterloft: %s\n", problem.c_str());
    return 2;
  }
  // One game per data dir: a second one would overwrite the first one's progress with its
  // own, older state. Refused (exit 1) before the settings are read.
  auto lock = DataDirLock::take(dataDir);
  if (auto* refusal = std::get_if<std::string>(&lock)) {
    std::fprintf(stderr, "letterloft: %s\n", refusal->c_str());
    return 1;
  }
  const int code = run(o, script, dataDir);
  if (const int signal = stopSignal()) {
    std::fprintf(stderr, "letterloft: stopped by %s\n", stopSignalName(signal));
    return code != 0 ? code : 128 + signal;
  }
  return code;
}

}  // namespace letterloft
