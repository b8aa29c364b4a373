#pragma once
// The engine's debug log. Every line goes to the installed sinks (stderr, the log file in
// the data dir, the trace, a test's capture). Lines are verbatim: no prefix is added to
// the text that sinks receive.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  // Every line, with its level, in the order logged. Handlers run on the logging thread,
  // one line at a time (a lock is held while they run; a handler may log again). Change
  // the handlers here only while no other thread logs; addSink/removeSink take the lock.
  // Sinks survive Engine creation: they belong to whoever installed them.
  static Event<LogLevel, const std::string&>& onLine();
  [[nodiscard]] static EventToken addSink(Event<LogLevel, const std::string&>::Handler sink);
  static void removeSink(EventToken token);
  // Whether lines are echoed to stderr (on by default; tests and headless runs may mute).
  static void setEcho(bool echo);
};

// Collects log lines for a test while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  [[nodiscard]] const std::vector<std::string>& lines() const { return _lines; }
  [[nodiscard]] bool contains(std::string_view text) const;
  void clear() { _lines.clear(); }

 private:
  std::vector<std::string> _lines;
  EventToken _token;
};

}  // namespace engine
