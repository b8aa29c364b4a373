#pragma once
// The ad-mediation SDK as the ad manager (WexaAdManager) and the screens see it: its
// operations, its events, and what it has on screen. Which SDK stands behind it is chosen
// once at start (Sdks); the game's folders know only this interface.
//
// Threads and timing: main thread only. Operations answer at once; events come later, on
// the main thread, each with its ad unit first.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "services/ad_types.h"

namespace letterloft {

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // The canvas order a full-screen ad draws at, above every canvas of the game's; a screen
  // that must stay under the ads draws below it.
  static constexpr int kFullScreenSortingOrder = 1000;

  // Latitude and longitude that mean "no location".
  static constexpr double kNoLocation = 99999;

  // --- Operations.
  // Completes with onSdkInitialized(config.adUnitId).
  virtual void InitializeSdk(const AdSdkConfiguration& config) = 0;
  [[nodiscard]] virtual bool IsSdkInitialized() = 0;
  virtual void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
  virtual void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
  virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
  // `maxSize` in density-independent units; the loaded banner reports its height in them.
  virtual void RequestBanner(const std::string& adUnitId, AdPosition position, AdMaxSize maxSize) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
  virtual void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
  [[nodiscard]] virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;
  virtual void RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords,
                                    const std::string& userDataKeywords, double latitude, double longitude,
                                    const std::string& customerId) = 0;
  [[nodiscard]] virtual bool HasRewardedVideo(const std::string& adUnitId) = 0;
  virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) = 0;
  [[nodiscard]] virtual bool CanCollectPersonalInfo() = 0;
  [[nodiscard]] virtual AdConsentStatus CurrentConsentStatus() = 0;
  [[nodiscard]] virtual bool ShouldShowConsentDialog() = 0;
  // Absent: the SDK does not know yet.
  [[nodiscard]] virtual std::optional<bool> IsGdprApplicable() = 0;

  // --- What covers the game, as a player sees it: the full-screen ad on screen, and
  // whether the rewarded video on screen has run its countdown (its reward is delivered or
  // due now; false when no rewarded video is on screen).
  [[nodiscard]] virtual AdShowing onScreen() const = 0;
  [[nodiscard]] virtual bool rewardCountdownOver() const = 0;

  // --- Events.
  engine::Event<const std::string&> onSdkInitialized;
  engine::Event<const std::string&, const AdImpressionData&> onImpressionTracked;
  // Old status, new status, whether personal information may now be collected.
  engine::Event<AdConsentStatus, AdConsentStatus, bool> onConsentStatusChanged;
  engine::Event<> onConsentDialogLoaded;
  engine::Event<const std::string&> onConsentDialogFailed;
  engine::Event<> onConsentDialogShown;
  // Unit, height of the loaded banner in density-independent units.
  engine::Event<const std::string&, float> onBannerLoaded;
  // Unit, error text (likewise for the other failures).
  engine::Event<const std::string&, const std::string&> onBannerFailed;
  engine::Event<const std::string&> onBannerClicked;
  engine::Event<const std::string&> onBannerExpanded;
  engine::Event<const std::string&> onBannerCollapsed;
  engine::Event<const std::string&> onInterstitialLoaded;
  engine::Event<const std::string&, const std::string&> onInterstitialFailed;
  engine::Event<const std::string&> onInterstitialShown;
  engine::Event<const std::string&> onInterstitialClicked;
  engine::Event<const std::string&> onInterstitialDismissed;
  engine::Event<const std::string&> onInterstitialExpired;
  engine::Event<const std::string&> onRewardedLoaded;
  engine::Event<const std::string&, const std::string&> onRewardedFailed;
  engine::Event<const std::string&> onRewardedExpired;
  engine::Event<const std::string&> onRewardedShown;
  engine::Event<const std::string&> onRewardedClicked;
  engine::Event<const std::string&, const std::string&> onRewardedFailedToPlay;
  // Unit, reward label, reward amount.
  engine::Event<const std::string&, const std::string&, float> onRewardedReceivedReward;
  engine::Event<const std::string&> onRewardedClosed;
  engine::Event<const std::string&> onRewardedLeavingApplication;

 protected:
  // Every handler off every event (an SDK that starts afresh).
  void clearEvents();
};

}  // namespace letterloft
