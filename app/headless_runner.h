#pragma once
// The headless run: a fixed 1/60 s frame step, null audio and rendering, as fast as the
// machine allows. Settings, simulated service values, a script of timed inputs, the
// autoplay bot and the trace are all set up before the first frame, so a seeded run
// repeats frame for frame.
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>

#include "players/autoplay.h"
#include "app/command_line.h"
#include "app/script.h"
#include "app/trace_file.h"

namespace engine {
class Engine;
}

namespace letterloft {

class LogFile;
class ScriptPlayer;
class Trace;

// One headless run, frame by frame (tests and benchmarks check the game between frames).
// One at a time: it owns the process's Engine.
class HeadlessSession {
 public:
  // Sets everything up; check ok() (problems went to `err` as "letterloft: ..." lines).
  // `player` replaces the profile that the options name for the bot (tests play made-up
  // players with it).
  HeadlessSession(const Options& options, const Script& script,
                  const std::filesystem::path& dataDir, std::ostream& err,
                  std::optional<PlayerProfile> player = std::nullopt);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // 0 when set up; else the exit code (2: the stored settings cannot be opened or the
  // trace file cannot be written; nothing was stored).
  [[nodiscard]] int setupError() const { return _setupError; }
  [[nodiscard]] bool ok() const { return _setupError == 0; }
  // Runs the next frame; false (and no frame) once the run is over: a quit, SIGINT or
  // SIGTERM, or the next frame would pass the duration.
  bool frame();
  // Runs every remaining frame; then the exit code.
  int run();
  // Saves the settings a last time and closes the trace; the exit code (1 when either
  // failed, with the line on `err`). Later calls give the same code.
  int finish();

  [[nodiscard]] engine::Engine& engine() { return *_engine; }
  [[nodiscard]] const Autoplay* bot() const { return _bot ? &*_bot : nullptr; }

 private:
  bool setUp(const std::filesystem::path& dataDir);

  Options _options;
  std::ostream& _err;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<class TerminalEcho> _echo;  // warnings and errors to `err`
  TraceFile _traceFile;
  std::unique_ptr<LogFile> _log;
  std::unique_ptr<Trace> _trace;
  std::unique_ptr<ScriptPlayer> _player;
  std::optional<Autoplay> _bot;
  std::optional<PlayerProfile> _profile;
  int _setupError = 0;
  bool _finished = false;
  std::optional<int> _finishCode;
};

// The whole run; returns the process exit code.
int runHeadless(const Options& options, const Script& script, const std::filesystem::path& dataDir,
                std::ostream& err);

}  // namespace letterloft
