#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  // Recursive: a sink that logs (or a capture made inside a sink) must not deadlock.
  std::recursive_mutex mutex;
  Event<LogLevel, const std::string&> sinks;
  bool echo = true;
};

// Function-local, so lines logged from other files' static initialisers are safe.
LogState& state() {
  static LogState s;
  return s;
}

const char* echoPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "Warning: ";
    case LogLevel::Error: return "Error: ";
    case LogLevel::Info: break;
  }
  return "";
}

void dispatch(LogLevel level, std::string_view text) {
  LogState& s = state();
  const std::string line(text);
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "%s%s\n", echoPrefix(level), line.c_str());
  // Logging is called from destructors and error paths: a failing sink must not throw
  // into them.
  try {
    s.sinks.invoke(level, line);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "Error: a log sink failed: %s\n", ex.what());
  } catch (...) {
    std::fprintf(stderr, "Error: a log sink failed\n");
  }
}
}  // namespace

// No static reset on purpose: the sinks (log file, trace) and the echo choice belong to
// the app and must outlive every Engine it creates.

void Debug::Log(std::string_view text) { dispatch(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { dispatch(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { dispatch(LogLevel::Error, text); }

Event<LogLevel, const std::string&>& Debug::onLine() { return state().sinks; }

EventToken Debug::addSink(Event<LogLevel, const std::string&>::Handler sink) {
  std::lock_guard lock(state().mutex);
  return state().sinks.add(std::move(sink));
}

void Debug::removeSink(EventToken token) {
  std::lock_guard lock(state().mutex);
  state().sinks.remove(token);
}

void Debug::setEcho(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}

LogCapture::LogCapture()
    : _token(Debug::addSink([this](LogLevel, const std::string& line) { _lines.push_back(line); })) {}

LogCapture::~LogCapture() { Debug::removeSink(_token); }

bool LogCapture::contains(std::string_view text) const {
  for (const auto& line : _lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
