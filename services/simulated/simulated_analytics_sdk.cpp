/*
 * Keeps events in a static list and mirrors each one to a file when a path is set. LogEvent stamps
 * the event with the engine's time, stores it, tries the file and then raises onEvent, so a
 * listener already finds the event in events(). A failing file stops neither the list nor the
 * listeners. The reset drops events, path and listeners together.
 */
#include "services/simulated/simulated_analytics_sdk.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/loop/engine.h"
#include "engine/store/file_write.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace letterloft {

namespace {

struct State {
  std::vector<SimulatedAnalyticsSdk::LoggedEvent> events;
  std::string path;
  // The path whose failure was reported already: one line per path, not one per event.
  std::string failedPath;
};
State g_state;

// Events logged while no Engine exists get time 0.
double now() { return engine::Engine::exists() ? engine::Engine::current().clock().now() : 0.0; }

std::string jsonLine(const SimulatedAnalyticsSdk::LoggedEvent& e) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  w.Key("t");
  // Four decimals, as the trace writes times: the same run gives the same bytes.
  char t[32];
  const int n = std::snprintf(t, sizeof t, "%.4f", e.time);
  // RawValue writes the formatted digits unquoted, so 12.53333 becomes the JSON number 12.5333,
  // not a string.
  w.RawValue(t, static_cast<std::size_t>(n), rapidjson::kNumberType);
  w.Key("name");
  w.String(e.name.c_str(), static_cast<rapidjson::SizeType>(e.name.size()));
  w.EndObject();
  return buffer.GetString();
}

void append(const SimulatedAnalyticsSdk::LoggedEvent& e) {
  if (g_state.path.empty()) return;
  // Never through a link and never blocking (a FIFO in its place is refused).
  std::string problem;
  const int fd = engine::openForAppend(g_state.path, problem);
  if (fd >= 0) {
    const std::string line = jsonLine(e) + '\n';
    const ssize_t n = ::write(fd, line.data(), line.size());
    // Taken before close, which may overwrite errno and so spoil the message below.
    const int err = errno;
    ::close(fd);
    if (n == static_cast<ssize_t>(line.size())) return;
    problem = "'" + g_state.path + "': " + (n < 0 ? std::strerror(err) : "a short write");
  }
  if (g_state.failedPath == g_state.path) return;
  g_state.failedPath = g_state.path;
  engine::Debug::LogError("simulated analytics: cannot append to the event log " + problem +
                          "; events are kept in memory only");
}

}  // namespace

engine::Event<const std::string&> SimulatedAnalyticsSdk::onEvent;

ENGINE_STATIC_RESET(SimulatedAnalyticsSdk) {
  g_state = State{};
  SimulatedAnalyticsSdk::onEvent.clear();
}

SimulatedAnalyticsSdk& SimulatedAnalyticsSdk::instance() {
  static SimulatedAnalyticsSdk sdk;
  return sdk;
}

void SimulatedAnalyticsSdk::LogEvent(const std::string& name) {
  g_state.events.push_back({now(), name});
  append(g_state.events.back());
  onEvent(name);
}

void SimulatedAnalyticsSdk::setLogPath(const std::string& path) {
  g_state.path = path;
  // Forgetting the failure lets a path that is set again, even the same one, report its next
  // failure.
  g_state.failedPath.clear();
}

const std::string& SimulatedAnalyticsSdk::logPath() { return g_state.path; }

const std::vector<SimulatedAnalyticsSdk::LoggedEvent>& SimulatedAnalyticsSdk::events() {
  return g_state.events;
}

}  // namespace letterloft
