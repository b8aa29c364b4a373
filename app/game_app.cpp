#include "app/game_app.h"

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <variant>

#include "app/headless_runner.h"
#include "app/output_paths.h"
#include "app/screen_runner.h"
#include "app/screenshot.h"
#include "app/script.h"
#include "app/stop_signals.h"
#include "engine/core/prefs.h"
#include "game/asset_dirs.h"
#include "language/language_info.h"

namespace letterloft {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "settings.txt";

// The data dir must exist and take a file before the game writes anything to it.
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
  fs::path probe = dir / ".write-test";
  {
    std::ofstream f(probe);
    if (!(f << "ok") || !f.flush()) {
      problem = "cannot write in the data dir " + dir.string();
      fs::remove(probe, ec);
      return false;
    }
  }
  fs::remove(probe, ec);
  return true;
}

}  // namespace

namespace {

// Every place the run writes to, checked before anything is written (the data dir is
// made and the settings file opened only after this).
std::optional<std::string> checkOutputs(const Options& o, const fs::path& dataDir) {
  if (o.screenshot)
    if (auto problem = Screenshot::checkFile(*o.screenshot)) return problem;
  if (o.trace)
    if (auto problem = checkOutputFile(*o.trace, "the trace file")) return problem;
  return checkOutputDir(dataDir, "the data dir");
}

int run(const Options& o, const Script& script, const fs::path& dataDir) {
  try {
    if (o.headless && o.screenshot) return runHeadlessWithScreenshot(o, script, dataDir, std::cerr);
    if (o.headless) return runHeadless(o, script, dataDir, std::cerr);
    return runOnScreen(o, dataDir / kSettingsFile);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "letterloft: %s\n", ex.what());
    return 1;
  }
}

}  // namespace

int runGame(const Options& o) {
  if (auto missing = AssetDirs::locate()) {
    std::fprintf(stderr, "letterloft: %s\n", missing->c_str());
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
  const int code = run(o, script, dataDir);
  if (const int signal = stopSignal()) {
    std::fprintf(stderr, "letterloft: stopped by %s\n", stopSignalName(signal));
    return code != 0 ? code : 128 + signal;
  }
  return code;
}

}  // namespace letterloft
