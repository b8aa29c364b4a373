/*
 * Answers the dependency check from static settings and turns command-line text into such
 * settings. A check takes the status of the moment and leaves the continuation to
 * SimulatedSdkTasks, which runs it when the latency has passed. applySimulationSetting splits the
 * text, parses the value and passes it to a setter here or in SimulatedRemoteConfig. A status or
 * latency has to be set before the check it is meant for.
 */
#include "services/simulated/simulated_backend_sdk.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/static_reset.h"
#include "services/simulated/simulated_remote_config.h"
#include "services/simulated/simulated_sdk_tasks.h"

namespace letterloft {

namespace {

struct Settings {
  int dependencyStatus = SimulatedBackendSdk::kDependenciesAvailable;
  double dependencyLatency = SimulatedBackendSdk::kDefaultDependencyLatency;
  int checks = 0;
};
Settings g_settings;
// Set by a continuation on a worker thread.
std::atomic<bool> g_defaultInstance{false};

std::invalid_argument badSetting(std::string_view setting, const char* expected) {
  return std::invalid_argument("--remote-sim '" + std::string(setting) + "': expected " + expected);
}

// The whole text must be one number: for "2x" from_chars stops at the x, short of the end, and the
// setting is refused. A value too large for int is refused through ec.
int parseInt(std::string_view setting, std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) throw badSetting(setting, "an integer");
  return v;
}

double parseSeconds(std::string_view setting, std::string_view text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also accepts "inf" and "nan". The finite test is needed for NaN in particular,
  // since NaN < 0 is false and it would pass the range test.
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(v) || v < 0)
    throw badSetting(setting, "seconds (a number of 0 or more)");
  return v;
}

}  // namespace

ENGINE_STATIC_RESET(SimulatedBackendSdk) {
  g_settings = Settings{};
  g_defaultInstance = false;
}

SimulatedBackendSdk& SimulatedBackendSdk::instance() {
  static SimulatedBackendSdk sdk;
  return sdk;
}

void SimulatedBackendSdk::CheckAndFixDependenciesAsync(std::function<void(int status)> continuation) {
  // Counts requests, so a check still waiting for its latency is included.
  ++g_settings.checks;
  // Fixed at the request: a later setDependencyStatus affects the next check, not this one.
  const int status = g_settings.dependencyStatus;
  SimulatedSdkTasks::runAfter(g_settings.dependencyLatency, [status, continuation = std::move(continuation)] {
    if (continuation) continuation(status);
  });
}

void SimulatedBackendSdk::ObtainDefaultInstance() { g_defaultInstance = true; }

bool SimulatedBackendSdk::hasDefaultInstance() { return g_defaultInstance; }

void SimulatedBackendSdk::setDependencyStatus(int status) { g_settings.dependencyStatus = status; }

void SimulatedBackendSdk::setDependencyLatency(double seconds) { g_settings.dependencyLatency = seconds; }

int SimulatedBackendSdk::dependencyChecks() { return g_settings.checks; }

void SimulatedBackendSdk::applySimulationSetting(std::string_view setting) {
  // The first '=' splits, so "read_failure=a=b" names the key "a=b".
  const auto eq = setting.find('=');
  if (eq == std::string_view::npos) throw badSetting(setting, "NAME=VALUE");
  const std::string_view name = setting.substr(0, eq), value = setting.substr(eq + 1);
  // The setters run after their value has parsed, so a bad value throws with the old setting
  // intact. "read_failure=" with nothing after it matches no branch and ends in the final throw,
  // like an unknown name.
  if (name == "dependency_status") setDependencyStatus(parseInt(setting, value));
  else if (name == "dependency_latency") setDependencyLatency(parseSeconds(setting, value));
  else if (name == "fetch_status") SimulatedRemoteConfig::setFetchStatus(parseInt(setting, value));
  else if (name == "fetch_failure_reason") SimulatedRemoteConfig::setFetchFailureReason(parseInt(setting, value));
  else if (name == "fetch_latency") SimulatedRemoteConfig::setFetchLatency(parseSeconds(setting, value));
  else if (name == "read_failure" && !value.empty()) SimulatedRemoteConfig::setReadFailure(std::string(value));
  else
    throw badSetting(setting,
                     "one of dependency_status=N, dependency_latency=S, fetch_status=N, "
                     "fetch_failure_reason=N, fetch_latency=S, read_failure=KEY");
}

}  // namespace letterloft
