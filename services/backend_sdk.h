#pragma once
// The mobile back-end SDK's app part as remote configuration (RemoteConfig) sees it: the
// check of what the SDK needs on the device, and the default app instance. Its
// remote-configuration service is RemoteConfigSdk. Chosen once at start (Sdks).
#include <functional>

namespace letterloft {

class BackendSdk {
 public:
  virtual ~BackendSdk() = default;

  // Status of the dependency check: 0 = available, anything else names the reason.
  static constexpr int kDependenciesAvailable = 0;

  // Checks (and would fix) what the SDK needs on the device; `continuation` gets the
  // status later, on a worker thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(int status)> continuation) = 0;
  // Sets up the default app instance (any thread).
  virtual void ObtainDefaultInstance() = 0;
};

}  // namespace letterloft
