#pragma once
// SIMULATION of the ad-mediation SDK. No network and no ad server is reached: the SDK
// keeps, per ad unit, whether an ad is loading, loaded or on screen, answers readiness
// from that, and shows test ads of its own (SimulatedAdView): a banner band at the bottom
// of the window, and full-screen interstitial and rewarded overlays that the player closes
// with "AdCloseButton". Outcomes are settings, so every branch of the ad layer can be
// exercised: internet reachability (engine::Application::internetReachability), fill
// rate, load latency, failures per kind, expiry of loaded ads and the rewarded countdown.
//
// Threads and timing: main thread only. Calls answer at once; every event is delivered
// later, on the main thread, at the update step of a frame, by the SDK's host object (a
// persistent object that SimulatedAdView makes on first use): a load completes `latency`
// seconds of the engine's clock after its request, and an event with no latency (shown,
// dismissed, closed) in the first update after its cause. Events due in the same frame go
// in the order of their due times, then of their causes.
//
// Loads: before InitializeSdk has completed, and for a unit whose kind of plug-in has not
// been loaded, a request fails. Otherwise it fails when the internet is not reachable at
// the request, when its kind is in the failure setting, or when the fill roll misses
// (engine::Random, drawn only for a fill rate strictly between 0 and 1, so seeded runs
// repeat). A banner request replaces the unit's pending one (the newer size wins); the
// banner shown stays until a new one loads or DestroyBanner. An interstitial or rewarded
// request for a unit that is already loading, loaded or on screen is ignored. Showing an
// ad consumes it. A rewarded video that is set to fail to play is consumed by its attempt.
//
// Settings are static and reset with every Engine: make them after the Engine exists.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "services/ad_sdk.h"
#include "services/ad_types.h"

namespace letterloft {

// One SDK call made by the app (event false) or one SDK event delivered to it (event
// true): its name and its arguments as ordered name/value texts.
struct AdSdkRecord {
  bool event = false;
  std::string op;
  std::vector<std::pair<std::string, std::string>> args;
};

// The one simulated SDK of the process (what useSimulatedSdks hands to the managers) is
// instance(): the SDK operations and events are its AdSdk side. The settings, the trace
// hook and the player's side below are static, for the command line, the trace and tests.
class SimulatedAdSdk final : public AdSdk {
 public:
  static constexpr double kDefaultFillRate = 1.0;
  static constexpr double kDefaultLoadLatency = 1.0;    // seconds
  static constexpr double kDefaultExpiry = 0;           // seconds; 0: loaded ads never expire
  static constexpr double kDefaultRewardSeconds = 5.0;  // seconds of real time

  // Which kinds of request always fail; `play` makes a rewarded video fail to play.
  struct Failures {
    bool banner = false;
    bool interstitial = false;
    bool rewarded = false;
    bool play = false;
    [[nodiscard]] bool operator==(const Failures&) const = default;
  };

  [[nodiscard]] static SimulatedAdSdk& instance();

  // --- SDK operations (main thread). Each call is recorded (onRecord) with its arguments,
  // queries with their answer as the last argument "answer".
  // Completes with onSdkInitialized(config.adUnitId) after the load latency.
  void InitializeSdk(const AdSdkConfiguration& config) override;
  [[nodiscard]] bool IsSdkInitialized() override;
  void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  void RequestBanner(const std::string& adUnitId, AdPosition position, AdMaxSize maxSize) override;
  void DestroyBanner(const std::string& adUnitId) override;
  void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords) override;
  [[nodiscard]] bool IsInterstitialReady(const std::string& adUnitId) override;
  // Nothing happens (but a warning) when no interstitial of the unit is loaded or an ad is
  // already on screen.
  void ShowInterstitialAd(const std::string& adUnitId) override;
  void RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords,
                            const std::string& userDataKeywords, double latitude, double longitude,
                            const std::string& customerId) override;
  [[nodiscard]] bool HasRewardedVideo(const std::string& adUnitId) override;
  // As ShowInterstitialAd; with the `play` failure the video fails to play instead.
  void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) override;
  [[nodiscard]] bool CanCollectPersonalInfo() override;
  [[nodiscard]] AdConsentStatus CurrentConsentStatus() override;
  [[nodiscard]] bool ShouldShowConsentDialog() override;
  [[nodiscard]] std::optional<bool> IsGdprApplicable() override;
  [[nodiscard]] AdShowing onScreen() const override { return showing(); }
  [[nodiscard]] bool rewardCountdownOver() const override { return rewardCountdownDone(); }

  // The events are AdSdk's, delivered as described above; each delivery is recorded
  // (onRecord) first.

  // --- Trace hook. Raised for every call above (event false, at the call) and for every
  // event delivered (event true, just before its handlers run). Ops are the operation
  // names ("RequestBanner", "IsInterstitialReady", ...) and the event names
  // ("onBannerLoaded", "onRewardedReceivedReward", ...). Argument names: adUnitId,
  // position, maxSize ("320x50"), keywords, userDataKeywords, latitude, longitude,
  // customerId, customData, logLevel, network0..networkN (a built-in name, or the adapter
  // class followed by " name=value" options), adUnits (comma-separated), height, error,
  // label, amount, oldStatus, newStatus, canCollectPersonalInfo, adGroupName,
  // publisherRevenue, answer. Numbers are in their shortest exact form.
  static engine::Event<const AdSdkRecord&> onRecord;

  // --- Settings (see the top), from the command line's --ad-* options. Setters take
  // checked values (the command line checks them): a fill rate from 0 to 1; latency,
  // expiry (0: never) and the rewarded countdown in seconds of 0 or more.
  static void setFillRate(double fraction);
  static void setLoadLatency(double seconds);
  static void setFailures(Failures failures);
  static void setExpiry(double seconds);
  static void setRewardSeconds(double seconds);
  [[nodiscard]] static double fillRate();
  [[nodiscard]] static double loadLatency();
  [[nodiscard]] static Failures failures();
  [[nodiscard]] static double expiry();
  [[nodiscard]] static double rewardSeconds();
  // What the SDK's consent state becomes; a change of status is reported with
  // onConsentStatusChanged.
  static void setConsent(AdConsentStatus status, bool canCollectPersonalInfo,
                         bool shouldShowConsentDialog, std::optional<bool> gdprApplies);

  // --- The player's side of the test ads (their buttons call these; so may tests).
  [[nodiscard]] static AdShowing showing();
  // The rewarded video on screen has run its countdown (its reward has been delivered or
  // is due now). False when no rewarded video is on screen.
  [[nodiscard]] static bool rewardCountdownDone();
  // Seconds of the countdown left (0 when none is on screen).
  [[nodiscard]] static double rewardSecondsLeft();
  // "AdCloseButton": closes the ad on screen (nothing when none is).
  static void closeAd();
  // A press on the ad on screen (or, when none is, on the banner).
  static void clickAd();
  // The banner of the unit on screen, if any, with its size.
  [[nodiscard]] static std::optional<AdMaxSize> bannerOnScreen(const std::string& adUnitId);
  // The first banner on screen, if any (what the view draws).
  [[nodiscard]] static std::optional<AdMaxSize> anyBannerOnScreen();

  // Delivers what is due; the host object calls it at its update, once a frame.
  static void tick();

 private:
  SimulatedAdSdk() = default;
  friend struct SimulatedAdSdkReset;
};

}  // namespace letterloft
