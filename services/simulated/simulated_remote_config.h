#pragma once
// SIMULATION of the back-end SDK's remote-configuration service. The "server" holds the
// values that a fetch brings (set with setValue, --remote KEY=VALUE or a JSON file); a
// fetch copies them into the fetched set after the fetch latency, and activation makes
// the fetched set the active one that GetValue reads. Outcomes are settings: the fetch
// status it reports and which reads throw.
//
// Thread use: fetch completions and activation run on SDK worker threads; everything is
// behind one lock, so the main thread's reads meet them only here. Settings are static
// and reset with every Engine: make them after the Engine exists.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "services/remote_config_sdk.h"
#include "services/remote_values_file.h"

namespace letterloft {

// A read that the simulation was told to fail.
class SimulatedSdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one simulated service of the process (what useSimulatedSdks hands to the managers)
// is instance(): its RemoteConfigSdk side. The server's values, the outcomes and the
// observation below are static, for the command line, the trace and tests.
class SimulatedRemoteConfig final : public RemoteConfigSdk {
 public:
  static constexpr double kDefaultFetchLatency = 0.8;

  // --- The server's values (what the next successful fetch brings).
  static void setValue(const std::string& key, const std::string& text);
  static void removeValue(const std::string& key);
  // "KEY=VALUE" (the value may be empty: no value). Throws RemoteValuesError.
  static void applyOption(std::string_view option);
  // A JSON object of key -> string, number (kept as written), true/false or null (no
  // value). Throws RemoteValuesError naming the file and the line and column; on an
  // error no value is changed.
  static void loadValuesFile(const std::string& path);
  static void loadValuesText(std::string_view json, const std::string& sourceName);
  [[nodiscard]] static std::map<std::string, std::string> serverValues();
  // What the device already holds active from an earlier run.
  static void setActiveValue(const std::string& key, const std::string& text);

  // --- A real server in place of the simulated one (the browser build reads remote.json
  // from its web host). `fetcher` is asked at every fetch and calls its answer once, on the
  // main thread, with the server's text (a JSON object as loadValuesText reads), or with
  // nothing when the request failed. The fetch then completes as a simulated one does: its
  // continuation runs at the next release of due steps, with the fetch status Success, or
  // Failure (reason Error) for a failed request or a text that does not parse (logged as a
  // warning naming `sourceName`); the values stay as they were then. The latency is the
  // server's; the simulated outcome settings do not apply. An empty fetcher: simulated.
  using FetchAnswer = std::function<void(std::optional<std::string> text)>;
  using Fetcher = std::function<void(FetchAnswer answer)>;
  static void setFetcher(Fetcher fetcher, std::string sourceName);

  // --- Outcomes.
  static void setFetchLatency(double seconds);
  static void setFetchStatus(int status);
  static void setFetchFailureReason(int reason);
  // Reads of `key` ("*": of every key) throw SimulatedSdkError(message).
  static void setReadFailure(const std::string& key, const std::string& message = "simulated read failure");
  static void clearReadFailures();

  // --- The SDK operations (RemoteConfigSdk).
  [[nodiscard]] static SimulatedRemoteConfig& instance();
  void SetDefaults(const std::map<std::string, std::string>& defaults) override;
  // Fetches after the fetch latency; `continuation` then runs on a worker thread and
  // reads Info(). A cache expiry of 0 always goes to the server.
  void FetchAsync(double cacheExpirationSeconds, std::function<void()> continuation) override;
  [[nodiscard]] ConfigInfo Info() override;
  // Makes the fetched values active; false when nothing was fetched since the last one.
  bool ActivateFetched() override;
  // The active value, else the SDK-side default, else "". May throw SimulatedSdkError.
  [[nodiscard]] std::string GetValue(const std::string& key) override;

  // --- Observation (tests, trace).
  [[nodiscard]] static int fetchCount();
  [[nodiscard]] static int activationCount();
  [[nodiscard]] static double lastCacheExpiration();
  // Every GetValue that answered: key, text (main thread).
  static engine::Event<const std::string&, const std::string&> onGetValue;

 private:
  SimulatedRemoteConfig() = default;
};

}  // namespace letterloft
