#pragma once
// The back-end SDK's analytics service as the analytics milestones (Analytics) see it:
// parameterless events by name, fire and forget. Chosen once at start (Sdks). Main thread.
#include <string>

namespace letterloft {

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace letterloft
