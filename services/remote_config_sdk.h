#pragma once
// The back-end SDK's remote-configuration service as RemoteConfig and the ad manager see
// it: SDK-side defaults, a fetch from the server, activation of what was fetched, and
// reads of the active values. Chosen once at start (Sdks).
//
// Threads: fetch completions run on SDK worker threads; the SDK makes its reads and
// writes safe between them and the main thread.
#include <functional>
#include <map>
#include <string>

namespace letterloft {

class RemoteConfigSdk {
 public:
  virtual ~RemoteConfigSdk() = default;

  enum LastFetchStatus : int { Success = 0, Failure = 1, Pending = 2 };
  enum FetchFailureReason : int { Invalid = 0, Throttled = 1, Error = 2 };
  struct ConfigInfo {
    int lastFetchStatus = Pending;  // before the first completed fetch
    int lastFetchFailureReason = Invalid;
  };

  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  // Fetches; `continuation` then runs on a worker thread and reads Info(). A cache expiry
  // of 0 always goes to the server.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> continuation) = 0;
  [[nodiscard]] virtual ConfigInfo Info() = 0;
  // Makes the fetched values active; false when nothing was fetched since the last one.
  virtual bool ActivateFetched() = 0;
  // The active value, else the SDK-side default, else "". May throw (a std::exception).
  [[nodiscard]] virtual std::string GetValue(const std::string& key) = 0;
};

}  // namespace letterloft
