#pragma once
// The value types of the ad-mediation SDK (AdSdk): its configuration, the
// mediated-network entries, banner placement and sizes, consent states, impression data
// and what it has on screen.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace letterloft {

enum class AdLogLevel { Debug, Info, None };

// Networks the SDK knows without an adapter configuration class.
enum class AdBuiltInNetwork {
  AdMob,
  AppLovin,
  SocialNetworkAds,
  IronSource,
  Tapjoy,
  EngineVendorAds
};

// One entry of the configuration's mediated-network list: a built-in network, or an
// adapter configuration class (Android class name) with its network options; an entry may
// also carry options only.
struct AdMediatedNetwork {
  std::optional<AdBuiltInNetwork> builtIn;
  std::string adapterConfigurationClassName;
  // Network option name -> value, in the order given.
  std::vector<std::pair<std::string, std::string>> mediationOptions;
};

struct AdSdkConfiguration {
  AdLogLevel logLevel = AdLogLevel::None;
  // Any one of the app's ad units; the SDK uses it to identify the app.
  std::string adUnitId;
  std::vector<AdMediatedNetwork> mediatedNetworks;
};

enum class AdPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// The largest banner the caller accepts, in density-independent units.
struct AdMaxSize {
  int width = 320;
  int height = 50;
  [[nodiscard]] bool operator==(const AdMaxSize&) const = default;
};
inline constexpr AdMaxSize kAdSize320x50{320, 50};
inline constexpr AdMaxSize kAdSize728x90{728, 90};

enum class AdConsentStatus { Unknown, Denied, DoNotTrack, PotentialWhitelist, Consented };

// What an impression reports. `json` is the SDK's whole impression text (empty when the
// SDK had nothing to report); the other members are parsed out of it.
struct AdImpressionData {
  std::string json;
  std::string adUnitId;
  std::string adGroupName;
  std::string networkName;
  // Publisher revenue of this impression, in dollars; absent when unknown.
  std::optional<double> publisherRevenue;
};

// What the SDK has on screen.
enum class AdShowing { None, Interstitial, Rewarded };


[[nodiscard]] const char* toString(AdBuiltInNetwork n);
[[nodiscard]] const char* toString(AdLogLevel l);
[[nodiscard]] const char* toString(AdPosition p);
[[nodiscard]] const char* toString(AdConsentStatus s);
[[nodiscard]] const char* toString(AdShowing s);

}  // namespace letterloft
