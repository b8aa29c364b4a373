/*
 * Runs the start-up chain of remote configuration and answers typed reads from it. Waking starts
 * the dependency check; its success leads, through a listener polled on the main thread, to the
 * fetch, whose worker-thread continuation activates the values. The getters don't wait for any of
 * this: read before activation, a key gives whatever the SDK holds then, or the caller's default.
 * They share one text read that absorbs SDK exceptions, then convert the text and raise
 * onValueRead.
 */
#include "services/remote_config.h"

#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "services/async_listener.h"
#include "services/remote_value_text.h"
#include "services/backend_sdk.h"
#include "services/remote_config_sdk.h"
#include "services/sdks.h"

namespace letterloft {

RemoteConfig* RemoteConfig::Instance = nullptr;
std::map<std::string, std::string> RemoteConfig::Defaults;
engine::Event<const std::string&, const std::string&> RemoteConfig::onValueRead;

namespace {

// Shared ownership: a listener stays here after its step has finished, until the static reset
// empties the list.
std::vector<std::shared_ptr<AsyncListener>> g_listeners;

// A listener on the live instance, already listening (null without an instance).
std::shared_ptr<AsyncListener> listenOnInstance(kit::NoParam onFinished) {
  if (!RemoteConfig::Instance) {
    engine::Debug::LogError("RemoteConfig: no instance to host the listener");
    return nullptr;
  }
  auto listener = std::make_shared<AsyncListener>(*RemoteConfig::Instance);
  // Set before listening starts, so the routine has its handler by the time the flag can clear.
  listener->onFinished = std::move(onFinished);
  listener->startListen();
  g_listeners.push_back(listener);
  return listener;
}

// The SDK's string for `key`, or the default when it is empty or the read throws.
std::string readText(const std::string& key, const std::string& defaultValue) {
  // Only std::exception is caught. An empty text counts as absent, so the back end cannot deliver
  // an empty string as a value.
  try {
    std::string value = Sdks::remoteConfig().GetValue(key);
    return value.empty() ? defaultValue : value;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("error ") + e.what());
    return defaultValue;
  }
}

}  // namespace

ENGINE_STATIC_RESET(RemoteConfig) {
  RemoteConfig::Instance = nullptr;
  RemoteConfig::Defaults.clear();
  RemoteConfig::onValueRead.clear();
  g_listeners.clear();
}

void RemoteConfig::awake() {
  // Must precede Init(): the dependency check hosts its listener on Instance and gives up when it
  // is null.
  Instance = this;
  engine::dontDestroyOnLoad(gameObject());
  Init();
}

void RemoteConfig::onDestroy() {
  // The test keeps a component that is no longer the current one from clearing its successor's
  // pointer.
  if (Instance == this) Instance = nullptr;
}

void RemoteConfig::Init() {
  CheckDependencies();
  SetDefaults();
}

void RemoteConfig::CheckDependencies() {
  // The listener exists and is listening before the SDK call starts, so a completion that arrives
  // at once is not lost. Any status but 0 leaves the flag set, and the fetch is then not started.
  auto listener = listenOnInstance([] { FetchDataAsync(); });
  if (!listener) return;
  Sdks::backend().CheckAndFixDependenciesAsync([listener](int status) {
    // Worker thread: only the SDK and the listener's flag are touched here.
    if (status == BackendSdk::kDependenciesAvailable) {
      // Comes before success(), because clearing the flag lets the main thread go on to the fetch,
      // which needs the app instance.
      Sdks::backend().ObtainDefaultInstance();
      listener->success();
    } else {
      engine::Debug::LogError("Could not resolve all back-end SDK dependencies: " + std::to_string(status));
    }
  });
}

void RemoteConfig::SetDefaults() { Sdks::remoteConfig().SetDefaults(Defaults); }

void RemoteConfig::FetchDataAsync() {
  engine::Debug::Log("fetching remote data");
  auto listener = listenOnInstance([] { handleFetchFinished(); });
  if (!listener) return;
  Sdks::remoteConfig().FetchAsync(0.0, [listener] {
    // Worker thread. A failed or pending fetch leaves the listener waiting for good; the
    // failure reason is read and dropped.
    const RemoteConfigSdk::ConfigInfo info = Sdks::remoteConfig().Info();
    if (info.lastFetchStatus == RemoteConfigSdk::Success) {
      // Activated before the flag is cleared, so the new values are already readable when
      // handleFetchFinished runs.
      Sdks::remoteConfig().ActivateFetched();
      listener->success();
    } else if (info.lastFetchStatus == RemoteConfigSdk::Failure) {
      [[maybe_unused]] const int reason = info.lastFetchFailureReason;
    }
  });
}

void RemoteConfig::handleFetchFinished() {}

std::string RemoteConfig::GetValue(const std::string& key, const std::string& defaultValue) {
  std::string answer = readText(key, defaultValue);
  // Raised with the final answer, so a subscriber also sees the reads that fell back to the
  // default.
  onValueRead.invoke(key, answer);
  return answer;
}

std::string RemoteConfig::GetStringValue(const std::string& key, const std::string& defaultValue) {
  return GetValue(key, defaultValue);
}

std::int32_t RemoteConfig::GetIntValue(const std::string& key, std::int32_t defaultValue) {
  // The default takes part twice: as text when the value is absent, and through value_or when the
  // text does not parse. With a default of 5, both "" and "abc" give 5. The event carries the
  // number printed again, so " +7 " is reported as "7".
  const std::int32_t answer =
      RemoteValueText::parseInt(readText(key, std::to_string(defaultValue))).value_or(defaultValue);
  onValueRead.invoke(key, std::to_string(answer));
  return answer;
}

float RemoteConfig::GetFloatValue(const std::string& key, float defaultValue) {
  // The default survives the trip through text unchanged because formatFloat writes a text that
  // reads back as the same float.
  const float answer =
      RemoteValueText::parseFloat(readText(key, RemoteValueText::formatFloat(defaultValue))).value_or(defaultValue);
  onValueRead.invoke(key, RemoteValueText::formatFloat(answer));
  return answer;
}

float RemoteConfig::GetFloatValueWithin(const std::string& key, float defaultValue, float lowest, float highest) {
  const float answer = GetFloatValue(key, defaultValue);
  // Both bounds are allowed. For balloon_scale, with a range of 0.3 to 2.0 and a default of 0.77,
  // a remote 2.0 is kept and 5 gives 0.77. The default itself is not tested against the range.
  if (answer >= lowest && answer <= highest) return answer;
  engine::Debug::LogWarning("remote value " + key + " = " + RemoteValueText::formatFloat(answer) +
                            " is outside " + RemoteValueText::formatFloat(lowest) + " .. " +
                            RemoteValueText::formatFloat(highest) + "; using the default " +
                            RemoteValueText::formatFloat(defaultValue));
  return defaultValue;
}

bool RemoteConfig::GetBoolValue(const std::string& key, bool defaultValue) {
  // The default counts only when the value is empty or unreadable: a text such as "yes" gives
  // false even if the default is true. "True" works as a default text because isTrue ignores case.
  const bool answer = RemoteValueText::isTrue(readText(key, defaultValue ? "True" : "False"));
  onValueRead.invoke(key, answer ? "true" : "false");
  return answer;
}

const std::vector<std::shared_ptr<AsyncListener>>& RemoteConfig::listeners() { return g_listeners; }

}  // namespace letterloft
