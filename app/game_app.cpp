#include "app/game_app.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/scenes.h"
#include "app/screen_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"

namespace letterloft {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "settings.txt";
constexpr const char* kLogFile = "letterloft.log";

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
    if (!(f << "ok")) {
      problem = "cannot write in the data dir " + dir.string();
      return false;
    }
  }
  fs::remove(probe, ec);
  return true;
}

// Appends every log line to the data dir's log file for the life of the run.
class LogFile {
 public:
  explicit LogFile(const fs::path& path) : _out(path, std::ios::app) {
    _token = engine::Debug::onLine().add([this](engine::LogLevel, const std::string& line) {
      _out << line << '\n';
      _out.flush();
    });
  }
  ~LogFile() { engine::Debug::onLine().remove(_token); }

 private:
  std::ofstream _out;
  engine::EventToken _token;
};

int runHeadless(const Options& o, const fs::path& dataDir) {
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.seed = o.seed;
  engine::Engine e(cfg);
  engine::Prefs::open(dataDir / kSettingsFile);
  registerScenes();
  engine::SceneManager::LoadScene(kLoadingScene);
  if (o.duration) e.runFor(*o.duration);
  else
    while (!e.quitRequested()) e.frame();
  return 0;
}

}  // namespace

int runGame(const Options& o) {
  fs::path dataDir = o.dataDir ? fs::path(*o.dataDir) : engine::Prefs::defaultDataDir();
  std::string problem;
  if (!prepareDataDir(dataDir, problem)) {
    std::fprintf(stderr, "letterloft: %s\n", problem.c_str());
    return 2;
  }
  LogFile log(dataDir / kLogFile);
  try {
    if (o.headless) return runHeadless(o, dataDir);
    return runOnScreen(o, dataDir / kSettingsFile);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "letterloft: %s\n", ex.what());
    return 1;
  }
}

}  // namespace letterloft
