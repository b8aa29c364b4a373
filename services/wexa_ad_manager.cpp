/*
 * Drives the ad SDK from one component that outlives its scene. awake reads the remote values and
 * the settings file and subscribes to the SDK's events; start then initialises the SDK. The
 * Request methods ask for ads, and the Show methods show a loaded ad or request a missing one.
 * When the network is unreachable, requests go through retryLater and after, which run the same
 * method again later. _adsOn gates the SDK calls, and _retryPending limits the queued retries.
 */
#include "services/wexa_ad_manager.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/loop/routine.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/platform/screen.h"
#include "game/prefs_manager.h"
#include "services/remote_keys.h"
#include "services/ad_sdk.h"
#include "services/remote_config_sdk.h"
#include "services/sdks.h"
#include "ui/banner_size.h"

namespace letterloft {

// WexaAdManagerReset::run sets the same starting values again; change both together.
WexaAdManager* WexaAdManager::instance = nullptr;
float WexaAdManager::interstitialTime = 120.0f;
int WexaAdManager::firstLevel = 15;
bool WexaAdManager::rewardedEnabled = false;
bool WexaAdManager::RewardEarned = false;
kit::NoParam WexaAdManager::OnInterstitialClosed;
kit::NoParam WexaAdManager::OnRewardedSuccess;
kit::NoParam WexaAdManager::OnRewardedFailed;
std::vector<std::vector<std::string>> WexaAdManager::revenueDataArray;
AdConsentStatus WexaAdManager::_currentConsentStatus = AdConsentStatus::Unknown;

// A named struct, so that the class can befriend it: run writes the private _currentConsentStatus.
struct WexaAdManagerReset {
  static void run();
};

ENGINE_STATIC_RESET(WexaAdManager) { WexaAdManagerReset::run(); }

void WexaAdManagerReset::run() {
  WexaAdManager::instance = nullptr;
  WexaAdManager::interstitialTime = 120.0f;
  WexaAdManager::firstLevel = 15;
  WexaAdManager::rewardedEnabled = false;
  WexaAdManager::RewardEarned = false;
  WexaAdManager::OnInterstitialClosed.clear();
  WexaAdManager::OnRewardedSuccess.clear();
  WexaAdManager::OnRewardedFailed.clear();
  WexaAdManager::revenueDataArray.clear();
  WexaAdManager::_currentConsentStatus = AdConsentStatus::Unknown;
}

namespace {

// Adapter configuration classes of the two adapters whose names the SDK leaves to the app.
constexpr const char* kMyTargetAdapter = "com.my.target.ads.mediation.MyTargetAdapterConfiguration";
constexpr const char* kMobFoxAdapter = "com.mobfox.android.mediation.MobFoxAdapterConfiguration";
constexpr const char* kInneractiveAdapter =
    "com.inneractive.api.ads.mediations.InneractiveAdapterConfiguration";
constexpr const char* kCriteoAdapter = "com.criteo.mediation.adapter.CriteoAdapterConfiguration";

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A float in the process's current number format (its decimal point), with optional sign
// and exponent; nothing for any other text, and for values out of range.
std::optional<float> deviceFloat(const std::string& raw) {
  const std::string s = trimmed(raw);
  const char point = *std::localeconv()->decimal_point;
  // strtof alone would also accept "inf", "nan" and hexadecimal, so other characters are refused
  // first. Where the decimal point is a comma, "1,5" passes and "1.5" gives nothing.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == point || c == '+' || c == '-' ||
          c == 'e' || c == 'E'))
      return std::nullopt;
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(s.c_str(), &end);
  // Refuses text that is only partly a number, such as "1e", and values too large for a float,
  // which strtof returns as infinity.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> decimalInt(const std::string& raw) {
  std::string s = trimmed(raw);
  // from_chars takes a leading minus but no plus, so the plus is removed here: "+15" gives 15.
  // Trailing text or a value outside int gives nothing.
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  int v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (s.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return v;
}

AdMediatedNetwork builtIn(AdBuiltInNetwork n) { return {n, {}, {}}; }

// An entry names its network in one of two ways: builtIn fills the enum value, this one leaves it
// empty and gives a class name with options.
AdMediatedNetwork adapter(const char* className,
                          std::vector<std::pair<std::string, std::string>> options = {}) {
  return {std::nullopt, className, std::move(options)};
}

}  // namespace

void WexaAdManager::awake() {
  if (instance && instance != this) {
    // The flag turns start and update into no-ops on this copy, which has neither settings nor
    // subscriptions.
    _duplicate = true;
    engine::destroy(gameObject());
    return;
  }
  instance = this;
  engine::dontDestroyOnLoad(gameObject());
  readRemoteValues();
  adTimer = interstitialTime;
  // One list for each AdTypeFormat value, indexed 0 to 2.
  revenueDataArray.assign(3, {});
  loadSettings();
  // Needs the _adsOn that loadSettings has just set, and comes before start initialises the SDK,
  // so that early events find their handlers.
  if (_adsOn) subscribe();
}

void WexaAdManager::readRemoteValues() {
  const char* keys[] = {RemoteKeys::RewardedStatus, RemoteKeys::InterstitialInterval,
                        RemoteKeys::InterstitialFirstLevel};
  std::string values[3];
  try {
    // If a read throws, that value and the later ones stay empty and get the defaults below: a
    // failure on the second key keeps the rewarded status but gives 120 and 14.
    for (int i = 0; i < 3; ++i) values[i] = Sdks::remoteConfig().GetValue(keys[i]);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("admanager---remote value read failed: ") + e.what());
  }
  rewardedEnabled = values[0] == "1";
  interstitialTime = values[1].empty() ? 120.0f : deviceFloat(values[1]).value_or(0.0f);
  // "15" gives 14, the same as an empty value; "15x" does not parse and gives -1.
  if (values[2].empty()) {
    firstLevel = 14;
  } else {
    // In 64 bits, so the lowest int wraps (as the platform's unchecked arithmetic does)
    // instead of overflowing.
    const std::optional<int> v = decimalInt(values[2]);
    firstLevel = v ? static_cast<int>(static_cast<long long>(*v) - 1) : -1;
  }
}

void WexaAdManager::loadSettings() {
  auto loaded = AdSettings::load(settingsFile);
  if (const std::string* error = std::get_if<std::string>(&loaded)) {
    engine::Debug::LogError("Ads are off: " + *error);
    _adsOn = false;
    return;
  }
  _settings = std::get<AdSettings>(loaded);
  _bannerAdUnits = {_settings.bannerAdUnit};
  _interstitialAdUnits = {_settings.interstitialAdUnit};
  _rewardedVideoAdUnits = {_settings.rewardedAdUnit};
  _adsOn = true;
}

void WexaAdManager::start() {
  if (_duplicate) return;
  tabletControl = isItTablet(GetDPI());
  if (_adsOn) Sdks::ads().InitializeSdk(sdkConfiguration());
}

AdSdkConfiguration WexaAdManager::sdkConfiguration() const {
  AdSdkConfiguration c;
  c.logLevel = AdLogLevel::Debug;
  // Relies on loadSettings having filled the ad unit arrays; before that this is an empty string.
  c.adUnitId = _rewardedVideoAdUnits[0];
  c.mediatedNetworks = {
      builtIn(AdBuiltInNetwork::AdMob),
      builtIn(AdBuiltInNetwork::AppLovin),
      builtIn(AdBuiltInNetwork::SocialNetworkAds),
      builtIn(AdBuiltInNetwork::IronSource),
      builtIn(AdBuiltInNetwork::Tapjoy),
      builtIn(AdBuiltInNetwork::EngineVendorAds),
      adapter(kMyTargetAdapter),
      adapter(kMobFoxAdapter),
      adapter(kInneractiveAdapter, {{"appID", _settings.appID}}),
      adapter("", {{"publisherID", _settings.publisherID}}),
      adapter(kCriteoAdapter),
  };
  return c;
}

// The frame on which the timer crosses 90 s: the new value lies within one frame above it.
void WexaAdManager::update() {
  if (_duplicate) return;
  const float dt = engine::Time::deltaTime();
  adTimer += dt;
  // With dt 0.02, a step from 89.99 to 90.01 passes (below 90.02) and the next, 90.03, does not. A
  // timer that starts at 120 is already past this window and meets it only after ShowInterstitial
  // sets it back to 0. InterstitialReady may itself send a request.
  if (adTimer > 89.9999f && adTimer < kReRequestAt + dt && !InterstitialReady())
    RequestInterstitial();
}

void WexaAdManager::onDestroy() {
  for (auto& undo : _unsubscribe) undo();
  _unsubscribe.clear();
  // A duplicate that is destroyed must not clear the live manager's pointer.
  if (instance == this) instance = nullptr;
}

bool WexaAdManager::reachable() const {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

engine::Routine WexaAdManager::after(float seconds, void (WexaAdManager::*op)(), int slot) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // Cleared before the call: if the network is still unreachable, the operation calls retryLater
  // again, which would return early on a set flag and end the chain of retries.
  if (slot >= 0) _retryPending[static_cast<std::size_t>(slot)] = false;
  (this->*op)();
}

// The slot is 0 for the interstitial, 1 for the rewarded video and 2 for the banner, and indexes
// _retryPending unchecked. Three offline interstitial requests within five seconds leave one retry
// waiting.
void WexaAdManager::retryLater(void (WexaAdManager::*op)(), int slot) {
  if (_retryPending[static_cast<std::size_t>(slot)]) return;
  _retryPending[static_cast<std::size_t>(slot)] = true;
  startRoutine(after(kRetrySeconds, op, slot));
}

bool WexaAdManager::InterstitialReady() {
  // Until a first RequestInterstitial has gone out, the answer is false and nothing is requested
  // from here.
  if (!_adsOn || !reachable() || firstInterstitialIsNotRequested) return false;
  // More than a query: a missing ad is requested, and the SDK is then asked again. A non-zero
  // GetNoAd makes the answer false even with an ad loaded.
  if (!Sdks::ads().IsInterstitialReady(_interstitialAdUnits[0])) RequestInterstitial();
  return Sdks::ads().IsInterstitialReady(_interstitialAdUnits[0]) &&
         PrefsManager::GetNoAd() == 0;
}

bool WexaAdManager::isRewardedReady() {
  return _adsOn && Sdks::ads().HasRewardedVideo(_rewardedVideoAdUnits[0]);
}

void WexaAdManager::ShowInterstitial() {
  if (!_adsOn || !reachable()) return;
  if (!Sdks::ads().IsInterstitialReady(_interstitialAdUnits[0])) {
    RequestInterstitial();
    return;
  }
  // Restarts the count that update watches, so the re-request check comes 90 scaled seconds after
  // this show. The path that only requests an ad leaves the timer alone.
  adTimer = 0;
  Sdks::ads().ShowInterstitialAd(_interstitialAdUnits[0]);
}

void WexaAdManager::ShowRewarded() {
  if (isRewardedReady()) {
    // Cleared before the video starts, so a reward from an earlier video does not count for this
    // one.
    RewardEarned = false;
    engine::Debug::Log("************ SHOWING REWARDED*************");
    Sdks::ads().ShowRewardedVideo(_rewardedVideoAdUnits[0], "");
  } else {
    // Only asks for a video: nothing is shown by this call, and neither outcome event is raised
    // here.
    RequestRewarded();
    engine::Debug::Log("************ REWARDED NOT LOADED*************");
  }
}

void WexaAdManager::RequestInterstitial() {
  if (!_adsOn) return;
  if (!reachable()) {
    retryLater(&WexaAdManager::RequestInterstitial, 0);
  } else if (firstInterstitialIsNotRequested) {
    Sdks::ads().RequestInterstitialAd(_interstitialAdUnits[0], "", "");
    firstInterstitialIsNotRequested = false;
  } else if (!Sdks::ads().IsInterstitialReady(_interstitialAdUnits[0])) {
    Sdks::ads().RequestInterstitialAd(_interstitialAdUnits[0], "", "");
  }
}

void WexaAdManager::RequestRewarded() {
  if (!_adsOn) return;
  if (!reachable()) {
    retryLater(&WexaAdManager::RequestRewarded, 1);
  } else if (!Sdks::ads().HasRewardedVideo(_rewardedVideoAdUnits[0])) {
    Sdks::ads().RequestRewardedVideo(_rewardedVideoAdUnits[0], "", "", AdSdk::kNoLocation,
                                     AdSdk::kNoLocation, "");
  }
}

// The first request is always the phone size, even offline; the second one, online only,
// asks for the leaderboard size on a tablet.
void WexaAdManager::RequestBanner() {
  if (!_adsOn) return;
  engine::Debug::Log("admanager---requesting banner");
  // On a tablet that is online, 320x50 is requested and then 728x90. A retry runs the whole
  // method, so the phone size is requested again each time.
  Sdks::ads().RequestBanner(_bannerAdUnits[0], AdPosition::BottomCenter, kAdSize320x50);
  if (reachable())
    Sdks::ads().RequestBanner(_bannerAdUnits[0], AdPosition::BottomCenter,
                              tabletControl ? kAdSize728x90 : kAdSize320x50);
  else
    retryLater(&WexaAdManager::RequestBanner, 2);
}

void WexaAdManager::RequestBannerAfterResume() {
  // When offline, the flag stays false, so a later call can still queue the request.
  if (requestedBannerAfterResume || !reachable()) return;
  // Slot -1 means no pending flag: this delayed request neither blocks nor is blocked by the
  // banner retry in slot 2.
  startRoutine(after(kRetrySeconds, &WexaAdManager::RequestBanner, -1));
  requestedBannerAfterResume = true;
}

void WexaAdManager::DestroyBanner() {
  if (_adsOn) Sdks::ads().DestroyBanner(_bannerAdUnits[0]);
}

// Copies the SDK's consent answers into members; the accessors return these copies, which do not
// change by themselves when the SDK's answers do. With ads off the earlier values stay.
void WexaAdManager::UpdateConsentValues() {
  if (!_adsOn) return;
  _canCollectPersonalInfo = Sdks::ads().CanCollectPersonalInfo();
  _currentConsentStatus = Sdks::ads().CurrentConsentStatus();
  _shouldShowConsentDialog = Sdks::ads().ShouldShowConsentDialog();
  _isGdprApplicable = Sdks::ads().IsGdprApplicable();
}

bool WexaAdManager::isItTablet(engine::Vec2 dpi) { return BannerSize::isItTablet(dpi); }

engine::Vec2 WexaAdManager::GetDPI() { return BannerSize::GetDPI(); }

}  // namespace letterloft
