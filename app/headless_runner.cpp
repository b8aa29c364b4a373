/*
 * Plays the game without a window, one fixed step at a time. The constructor makes the engine,
 * then setUp() opens the settings, trace and log, and only then come the script player, the bot
 * and the first scene. Each frame() hands the coming clock time and frame number to the script and
 * then to the bot before the engine runs, so their input belongs to that frame. finish() saves,
 * closes the trace and settles the exit code.
 */
#include "app/headless_runner.h"
#include "app/terminal_echo.h"

#include <ostream>
#include <utility>
#include <vector>

#include "app/log_file.h"
#include "app/run_settings.h"
#include "scenes/scenes.h"
#include "app/script_player.h"
#include "app/stop_signals.h"
#include "app/trace.h"
#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace letterloft {

namespace {

constexpr const char* kSettingsFile = "settings.txt";
constexpr const char* kLogFile = "letterloft.log";
// A frame whose clock lands this close past the end still belongs to the run.
constexpr double kClockSlack = 1e-9;

// Any level other than Info and Warning reads as "error".
const char* levelName(engine::LogLevel level) {
  return level == engine::LogLevel::Info      ? "info"
         : level == engine::LogLevel::Warning ? "warning"
                                              : "error";
}

}  // namespace

HeadlessSession::HeadlessSession(const Options& options, const Script& script,
                                 const std::filesystem::path& dataDir, std::ostream& err,
                                 std::optional<PlayerProfile> player)
    : _options(options), _err(err), _profile(std::move(player)) {
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.seed = options.seed ? *options.seed : clockSeed();
  _engine = std::make_unique<engine::Engine>(cfg);
  _echo = std::make_unique<TerminalEcho>(err, options.verbose, false);
  // After a failed setup `_player` stays null; frame() and finish() test ok() before they go on.
  if (!setUp(dataDir)) return;
  _player = std::make_unique<ScriptPlayer>(script, options.script.value_or(""), _trace.get());
  if (options.autoplay) {
    const PlayerProfile profile = _profile ? *_profile : autoplayProfile(options);
    // The callback copies the name, as `profile` ends with this block. The trace pointer is a
    // plain one: finish() drops the trace, but it also sets `_finished`, so no later frame calls
    // the bot.
    _bot.emplace(profile, [trace = _trace.get(), name = std::string(profile.name)](
                              const BotPress& p) {
      traceInput(trace, p.frameClock, p.frame, p.action, p.target, p.at, name);
    });
  }
  // Hooked up before the first scene is asked for, since it works through the scene-loaded event.
  saveAtGameEnds(*_engine);
  registerScenes();
  engine::SceneManager::LoadScene(kLoadingScene);
}

HeadlessSession::~HeadlessSession() {
  // The hooks go before the engine they listen to.
  _trace.reset();
  _log.reset();
  _bot.reset();
  _player.reset();
  _echo.reset();
  _engine.reset();
}

bool HeadlessSession::setUp(const std::filesystem::path& dataDir) {
  // Lines logged while the store opens (a malformed file moved aside) reach the log file
  // and the trace once those exist.
  std::vector<std::pair<engine::LogLevel, std::string>> early;
  const auto token =
      engine::Debug::addSink([&early](engine::LogLevel level, const std::string& line) {
        early.emplace_back(level, line);
      });
  try {
    engine::Prefs::open(dataDir / kSettingsFile);
  } catch (const engine::PrefsError& ex) {
    engine::Debug::removeSink(token);
    _err << "letterloft: " << ex.what() << '\n';
    _setupError = 2;
    return false;
  }
  // Gone before the log file adds its own sink, so no line is both kept in `early` and appended
  // directly.
  engine::Debug::removeSink(token);

  if (_options.trace) {
    if (auto problem = _traceFile.open(*_options.trace)) {
      _err << "letterloft: " << *problem << '\n';
      _setupError = 2;
      return false;
    }
  }
  _log = std::make_unique<LogFile>(dataDir / kLogFile);
  if (_options.trace) _trace = std::make_unique<Trace>(*_engine, _traceFile);
  for (const auto& [level, line] : early) {
    _log->append(line);
    if (!_trace) continue;
    auto l = _trace->line("log");
    l.str("level", levelName(level)).str("text", line);
    _trace->write(l);
  }
  if (_trace) {
    auto l = _trace->line("run");
    // The seed in use, not the option, which may be unset.
    l.integer("seed", static_cast<long long>(engine::Random::seed()))
        .str("version", LETTERLOFT_VERSION);
    _trace->write(l);
  }
  // Needs the store opened above; whatever it logs now reaches the log file.
  applyRunSettings(_options);
  return true;
}

bool HeadlessSession::frame() {
  if (!ok() || _finished) return false;
  engine::Engine& e = *_engine;
  // The clock after the coming frame, which decides whether that frame still fits. With a 1/60 s
  // step and a duration of 1, frame 60 ends at about 1 and runs, while frame 61 would end near
  // 1.017 and ends the run instead.
  const double next = e.clock().now() + e.config().frameStep;
  if (e.quitRequested() || stopSignal() != 0 ||
      (_options.duration && next > *_options.duration + kClockSlack)) {
    _finished = true;
    return false;
  }
  const long long frame = e.frameCount() + 1;
  _player->beforeFrame(e, next, frame);
  if (_bot) _bot->beforeFrame(e, next, frame);
  e.frame();
  return true;
}

int HeadlessSession::run() {
  while (frame()) {
  }
  return finish();
}

int HeadlessSession::finish() {
  if (!ok()) return _setupError;
  // frame() sets `_finished` without a code, so both are tested: the first call after the last
  // frame still has to save.
  if (_finished && _finishCode) return *_finishCode;
  _finished = true;
  // The save comes first, so that its log lines still reach the trace.
  const std::optional<std::string> unsaved = saveAtEnd(*_engine);
  _trace.reset();
  _finishCode = 0;
  if (_options.trace) {
    if (!_traceFile.close()) {
      _err << "letterloft: writing the trace file " << *_options.trace << " failed\n";
      _finishCode = 1;
    }
  }
  if (unsaved) {
    _err << "letterloft: " << *unsaved << '\n';
    _finishCode = 1;
  }
  return *_finishCode;
}

int runHeadless(const Options& options, const Script& script, const std::filesystem::path& dataDir,
                std::ostream& err) {
  HeadlessSession session(options, script, dataDir, err);
  return session.run();
}

}  // namespace letterloft
