#pragma once
// SIMULATION of the mobile back-end SDK's analytics service. Nothing is uploaded: every
// event it is given is kept in memory (for tests) and, once a log path is set, appended
// to that file as one JSON object a line, for example
//
//   {"t":12.5333,"name":"Level_Reached_6"}
//
// t is the engine's clock in seconds (so a seeded headless run writes the same file
// twice); name is the event name. The file is opened, appended to and closed for every
// event, so a killed run keeps every line it wrote. A file that cannot be opened is
// reported by one error line in the debug log per path; the events are still kept in
// memory and the game goes on.
//
// Main thread only. State is static and reset with every Engine (the log path too): set
// the path after the Engine exists.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "services/analytics_sdk.h"

namespace letterloft {

// The one simulated service of the process (what useSimulatedSdks hands to the managers)
// is instance(): its AnalyticsSdk side. The log path and the observation are static.
class SimulatedAnalyticsSdk final : public AnalyticsSdk {
 public:
  struct LoggedEvent {
    double time = 0;  // engine clock, seconds
    std::string name;
  };

  // Logs a parameterless event by name (fire and forget).
  void LogEvent(const std::string& name) override;
  [[nodiscard]] static SimulatedAnalyticsSdk& instance();

  // Where events are appended ("<data dir>/analytics.jsonl" in the game); empty: memory
  // only. The folder must exist; the file is created when missing.
  static void setLogPath(const std::string& path);
  [[nodiscard]] static const std::string& logPath();

  // Every event received since the Engine was created, in order.
  [[nodiscard]] static const std::vector<LoggedEvent>& events();

  // Raised for every event received, with its name, after it was recorded (the trace's
  // "analytics" kind listens here).
  static engine::Event<const std::string&> onEvent;

 private:
  SimulatedAnalyticsSdk() = default;
};

}  // namespace letterloft
