#pragma once
// SIMULATION of the mobile back-end SDK's app part (the dependency check and the default
// app instance); its remote-configuration service is SimulatedRemoteConfig. No server is
// reached: outcomes and latencies are settings, so every branch of the callers can be
// exercised. Latencies are seconds of the engine's clock (see SimulatedSdkTasks).
//
// Settings are static and reset with every Engine: make them after the Engine exists.
#include <functional>
#include <string>
#include <string_view>

#include "services/backend_sdk.h"

namespace letterloft {

// The one simulated SDK of the process (what useSimulatedSdks hands to the managers) is
// instance(): its BackendSdk side. The settings are static.
class SimulatedBackendSdk final : public BackendSdk {
 public:
  static constexpr double kDefaultDependencyLatency = 0.1;

  // Checks (and would fix) what the SDK needs on the device; `continuation` gets the
  // status on a worker thread after the dependency latency.
  void CheckAndFixDependenciesAsync(std::function<void(int status)> continuation) override;
  // Sets up the default app instance (any thread).
  void ObtainDefaultInstance() override;
  [[nodiscard]] static SimulatedBackendSdk& instance();
  [[nodiscard]] static bool hasDefaultInstance();

  static void setDependencyStatus(int status);
  static void setDependencyLatency(double seconds);
  [[nodiscard]] static int dependencyChecks();

  // One simulation setting "name=value", as the command line gives it:
  //   dependency_status=N   dependency_latency=SECONDS
  //   fetch_status=N (0 success, 1 failure, 2 pending)   fetch_failure_reason=N
  //   fetch_latency=SECONDS   read_failure=KEY (a read of KEY throws; "*" = every key)
  // Throws std::invalid_argument naming the setting and what was expected.
  static void applySimulationSetting(std::string_view setting);

 private:
  SimulatedBackendSdk() = default;
};

}  // namespace letterloft
