#pragma once
// Everything that faces the ad-mediation SDK (AdSdk, the one chosen at start: Sdks): it initialises the SDK
// with the mediated networks, requests and re-requests the banner, the interstitial and
// the rewarded video, answers readiness, shows ads, and turns the SDK's events into the
// game's two outcomes: the interstitial has closed (OnInterstitialClosed), and the reward
// was earned or not (OnRewardedSuccess / OnRewardedFailed). The screens reach it through
// AdBridge.
//
// One instance, made in the loading scene and kept across scene loads for the process; a
// second one destroys itself when it wakes. The ad units and network IDs come from the
// settings file (AdSettings) read at wake; when it is missing or malformed, the error is
// logged and the manager runs with ads off: no SDK call, nothing ready, nothing shown.
//
// Timing: retries ("again in 5 s") are routines on this component counted in real
// seconds, so they go on across scene loads and while the game is paused; at most one
// retry of each operation is pending at a time. The interstitial timer counts scaled time.
// Everything runs on the main thread.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/loop/routine.h"
#include "kit/no_param.h"
#include "services/ad_settings.h"
#include "services/ad_types.h"

namespace letterloft {

class WexaAdManager final : public engine::Component {
 public:
  enum class AdTypeFormat : int { banner = 0, interstitial = 1, rewarded = 2 };

  // Seconds between retries of a request made while offline, and the banner re-request
  // after a resume.
  static constexpr float kRetrySeconds = 5.0f;
  // The interstitial timer's re-request point, in seconds of scaled time.
  static constexpr float kReRequestAt = 90.0f;

  // The live manager (null before the first wake and after it is destroyed).
  static WexaAdManager* instance;
  // Start of adTimer, seconds: "interstitial_interval" (120 when empty, 0 when unparsable).
  static float interstitialTime;
  // "interstitial_firstlevel" minus 1 (14 when empty, -1 when unparsable); nothing reads it.
  static int firstLevel;
  // "rewarded_status" is "1"; nothing reads it.
  static bool rewardedEnabled;
  // The reward of the rewarded video on screen has been granted.
  static bool RewardEarned;
  static kit::NoParam OnInterstitialClosed;
  static kit::NoParam OnRewardedSuccess;
  static kit::NoParam OnRewardedFailed;
  // Per format (AdTypeFormat), every impression's revenue entry, in order; made at wake.
  // Nothing in the game reads them.
  static std::vector<std::vector<std::string>> revenueDataArray;

  // Authored: where the ad settings are read from at wake (AdSettings::defaultFile).
  std::string settingsFile;

  // Scaled seconds since the last interstitial was shown (starts at interstitialTime).
  float adTimer = 120.0f;
  bool firstInterstitialIsNotRequested = true;
  // The device is a tablet: set once at start.
  bool tabletControl = false;
  bool requestedBannerAfterResume = false;

  [[nodiscard]] bool InterstitialReady();
  [[nodiscard]] bool isRewardedReady();
  void ShowInterstitial();
  void ShowRewarded();
  void RequestInterstitial();
  void RequestRewarded();
  void RequestBanner();
  void RequestBannerAfterResume();
  void DestroyBanner();
  void UpdateConsentValues();
  // The tablet rule: a screen diagonal of 7 inches or more, from the display densities.
  [[nodiscard]] static bool isItTablet(engine::Vec2 dpi);
  [[nodiscard]] static engine::Vec2 GetDPI();

  // Whether the settings were read and the SDK is driven.
  [[nodiscard]] bool adsOn() const { return _adsOn; }
  [[nodiscard]] const AdSettings& settings() const { return _settings; }
  [[nodiscard]] static AdConsentStatus currentConsentStatus() { return _currentConsentStatus; }
  [[nodiscard]] bool canCollectPersonalInfo() const { return _canCollectPersonalInfo; }
  [[nodiscard]] bool shouldShowConsentDialog() const { return _shouldShowConsentDialog; }
  [[nodiscard]] std::optional<bool> isGdprApplicable() const { return _isGdprApplicable; }
  // The SDK configuration that start builds (the eleven mediated networks, in order).
  [[nodiscard]] AdSdkConfiguration sdkConfiguration() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  friend struct WexaAdManagerReset;

  void readRemoteValues();
  void loadSettings();
  void subscribe();
  void subscribeBanner();
  void subscribeInterstitial();
  void subscribeRewarded();
  // Calls `op` after `seconds` of real time; slot >= 0 names its pending-retry flag.
  engine::Routine after(float seconds, void (WexaAdManager::*op)(), int slot);
  void retryLater(void (WexaAdManager::*op)(), int slot);
  [[nodiscard]] bool reachable() const;

  void handleSdkInitialized();
  void handleImpressionTracked(const std::string& adUnitId, const AdImpressionData& data);
  void handleConsentStatusChanged(AdConsentStatus newStatus, bool canCollectPersonalInfo);
  void handleRewardedReceivedReward();
  void handleRewardedClosed();
  void handleRewardedFailedToPlay();
  void requestRewardedIfNoneLoaded();

  static AdConsentStatus _currentConsentStatus;

  AdSettings _settings;
  bool _adsOn = false;
  bool _duplicate = false;
  std::array<std::string, 1> _bannerAdUnits, _interstitialAdUnits, _rewardedVideoAdUnits;
  bool _canCollectPersonalInfo = false;
  bool _shouldShowConsentDialog = false;
  std::optional<bool> _isGdprApplicable;
  // Undoes each SDK event subscription.
  std::vector<std::function<void()>> _unsubscribe;
  // Whether a retry of RequestInterstitial, RequestRewarded, RequestBanner is pending.
  std::array<bool, 3> _retryPending{};
};

}  // namespace letterloft
