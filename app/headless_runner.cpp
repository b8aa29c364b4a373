#include "app/headless_runner.h"

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/autoplay.h"
#include "app/log_file.h"
#include "app/scenes.h"
#include "app/script_player.h"
#include "app/trace.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "services/simulated_remote_config.h"

namespace letterloft {

namespace {

constexpr const char* kSettingsFile = "settings.txt";
constexpr const char* kLogFile = "letterloft.log";
// A frame whose clock lands this close past the end still belongs to the run.
constexpr double kClockSlack = 1e-9;

void storePref(const PrefSetting& p) {
  if (const int* i = std::get_if<int>(&p.value)) engine::Prefs::SetInt(p.key, *i);
  else if (const float* f = std::get_if<float>(&p.value)) engine::Prefs::SetFloat(p.key, *f);
  else engine::Prefs::SetString(p.key, std::get<std::string>(p.value));
}

// Headless lines are not echoed to stderr (they go to the log file and the trace), except
// warnings and errors, which a person running a script wants to see.
class ProblemEcho {
 public:
  explicit ProblemEcho(std::ostream& err) : _err(err) {
    _token = engine::Debug::addSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) _err << line << '\n';
    });
  }
  ~ProblemEcho() { engine::Debug::removeSink(_token); }

 private:
  std::ostream& _err;
  engine::EventToken _token;
};

}  // namespace

int runHeadless(const Options& o, const Script& script, const std::filesystem::path& dataDir, std::ostream& err) {
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.seed = o.seed;
  engine::Engine e(cfg);
  engine::Debug::setEcho(false);
  struct EchoBack {
    ~EchoBack() { engine::Debug::setEcho(true); }
  } echoBack;
  ProblemEcho echo(err);

  // Lines logged while the store opens (a malformed file moved aside) reach the log file
  // and the trace once those exist.
  std::vector<std::pair<engine::LogLevel, std::string>> early;
  {
    auto token = engine::Debug::addSink(
        [&early](engine::LogLevel level, const std::string& line) { early.emplace_back(level, line); });
    try {
      engine::Prefs::open(dataDir / kSettingsFile);
    } catch (const engine::PrefsError& ex) {
      engine::Debug::removeSink(token);
      err << "letterloft: " << ex.what() << '\n';
      return 2;
    }
    engine::Debug::removeSink(token);
  }

  std::ofstream traceFile;
  if (o.trace) {
    traceFile.open(*o.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err << "letterloft: cannot write the trace file " << *o.trace << '\n';
      return 2;
    }
  }
  LogFile log(dataDir / kLogFile);
  std::unique_ptr<Trace> trace;
  if (o.trace) trace = std::make_unique<Trace>(e, traceFile);
  for (const auto& [level, line] : early) {
    log.append(line);
    if (trace) {
      auto l = trace->line("log");
      l.str("level", level == engine::LogLevel::Info ? "info" : level == engine::LogLevel::Warning ? "warning" : "error")
          .str("text", line);
      trace->write(l);
    }
  }
  if (trace) {
    auto l = trace->line("run");
    l.integer("seed", static_cast<long long>(engine::Random::seed())).str("version", LETTERLOFT_VERSION);
    trace->write(l);
  }

  for (const auto& p : o.prefs) storePref(p);
  for (const auto& r : o.remotes) SimulatedRemoteConfig::applyOption(r);

  ScriptPlayer player(script, o.script.value_or(""), trace.get());
  std::optional<Autoplay> bot;
  if (o.autoplay) bot.emplace(trace.get());

  registerScenes();
  engine::SceneManager::LoadScene(kLoadingScene);
  while (!e.quitRequested()) {
    const double next = e.clock().now() + cfg.frameStep;
    if (o.duration && next > *o.duration + kClockSlack) break;
    const long long frame = e.frameCount() + 1;
    player.beforeFrame(e, next, frame);
    if (bot) bot->beforeFrame(e, next, frame);
    e.frame();
  }
  trace.reset();
  traceFile.flush();
  if (o.trace && !traceFile) {
    err << "letterloft: writing the trace file " << *o.trace << " failed\n";
    return 1;
  }
  return 0;
}

}  // namespace letterloft
