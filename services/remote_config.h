#pragma once
// Remote configuration: tuning values that the back end can change without a release.
// When the component wakes it makes sure that the back-end SDK can run, fetches the
// current values and activates them; after that the getters read what is active. The
// getters never fail: each takes its caller's default and falls back to it when the value
// is absent or empty (and, for numbers, when it does not parse). Keys: remote_keys.h.
//
// One instance, kept across scene loads for the life of the process. One dependency
// check and at most one fetch per run; no retry. The SDK reports completions on worker
// threads; AsyncListener brings them back to this component's routines.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace letterloft {

class AsyncListener;

class RemoteConfig final : public engine::Component {
 public:
  // The live component; its routines carry the listeners (null once it is destroyed).
  static RemoteConfig* Instance;
  // The SDK-side defaults: always empty, so every default lives at the call site.
  static std::map<std::string, std::string> Defaults;

  // CheckDependencies(), then SetDefaults() at once, without waiting for the check.
  static void Init();
  static void CheckDependencies();
  static void SetDefaults();
  // Logs "fetching remote data", fetches with a cache expiry of 0 and activates.
  static void FetchDataAsync();
  static void handleFetchFinished();

  [[nodiscard]] static std::string GetValue(const std::string& key, const std::string& defaultValue);
  [[nodiscard]] static std::string GetStringValue(const std::string& key, const std::string& defaultValue);
  // Decimal, optional sign and surrounding white space, within 32 bits.
  [[nodiscard]] static std::int32_t GetIntValue(const std::string& key, std::int32_t defaultValue);
  // Culture-neutral: '.' decimal point, ',' group separators, sign, exponent.
  [[nodiscard]] static float GetFloatValue(const std::string& key, float defaultValue);
  // GetFloatValue within [lowest, highest]: a value outside (a tuning mistake on the back
  // end that would stall or flood the game) gives the default, with a warning.
  [[nodiscard]] static float GetFloatValueWithin(const std::string& key, float defaultValue, float lowest,
                                                 float highest);
  // True exactly for "true", "on" or "1" (trimmed, any case); other texts give false.
  [[nodiscard]] static bool GetBoolValue(const std::string& key, bool defaultValue);

  // Every getter's answer: the key and the answer as text ("true"/"false" for bools,
  // decimal for ints, the shortest round-trip text for floats). Main thread.
  static engine::Event<const std::string&, const std::string&> onValueRead;

  // The listeners of this run, in order of creation (the check's, then the fetch's).
  [[nodiscard]] static const std::vector<std::shared_ptr<AsyncListener>>& listeners();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace letterloft
