// The ad manager's reactions to the SDK's events, subscribed when it wakes.
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "services/ad_sdk.h"
#include "services/sdks.h"
#include "services/wexa_ad_manager.h"

namespace letterloft {

namespace {

// Adds a handler to an SDK event and appends to the undo list the call that removes it, so running
// the list detaches every handler added this way. The token is kept by value but the event by
// reference, so the event must still exist when its undo entry runs.
template <class E, class H>
void on(std::vector<std::function<void()>>& undo, E& event, H handler) {
  const engine::EventToken token = event.add(std::move(handler));
  undo.push_back([&event, token] { event.remove(token); });
}

// Every part between '_' characters, empty ones included ("" is one empty part).
std::vector<std::string> splitAtUnderscore(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  // Each turn stores the text before the next '_' and moves past it, so "a__b" gives "a", "" and
  // "b".
  for (std::size_t at; (at = s.find('_', from)) != std::string::npos; from = at + 1)
    parts.push_back(s.substr(from, at - from));
  // The rest after the last '_' is stored even when empty, so the result has at least one part.
  // For "a_", from equals the length, which substr accepts and answers with "".
  parts.push_back(s.substr(from));
  return parts;
}

// Up to 15 significant digits, '.' as the decimal point whatever the locale.
std::string decimalText(double v) {
  char buf[64];
  // Fifteen digits drop the last-bit noise of binary fractions: 0.1 + 0.2 prints as "0.3". Very
  // large or small values come out with an exponent, such as "1e-05".
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  // to_chars writes no terminating zero, so the end pointer it returns sets the length.
  return std::string(buf, r.ptr);
}

}  // namespace

// Handlers that capture this call back into the manager, so the undo list has to run before the
// manager goes away. Calling this twice without that would make each event act twice.
void WexaAdManager::subscribe() {
  AdSdk& sdk = Sdks::ads();
  on(_unsubscribe, sdk.onSdkInitialized, [this](const std::string&) { handleSdkInitialized(); });
  on(_unsubscribe, sdk.onImpressionTracked,
     [this](const std::string& unit, const AdImpressionData& d) {
       handleImpressionTracked(unit, d);
     });
  on(_unsubscribe, sdk.onConsentStatusChanged,
     [this](AdConsentStatus, AdConsentStatus now, bool canCollect) {
       handleConsentStatusChanged(now, canCollect);
     });
  on(_unsubscribe, sdk.onConsentDialogLoaded, [] {});
  on(_unsubscribe, sdk.onConsentDialogFailed, [](const std::string&) {});
  on(_unsubscribe, sdk.onConsentDialogShown, [] {});
  subscribeBanner();
  subscribeInterstitial();
  subscribeRewarded();
}

void WexaAdManager::subscribeBanner() {
  AdSdk& sdk = Sdks::ads();
  on(_unsubscribe, sdk.onBannerLoaded, [](const std::string& unit, float height) {
    engine::Debug::Log("Banner loaded: " + unit + " height " + decimalText(height));
  });
  on(_unsubscribe, sdk.onBannerFailed,
     [this](const std::string&, const std::string&) { RequestBanner(); });
  on(_unsubscribe, sdk.onBannerClicked, [](const std::string&) {});
  on(_unsubscribe, sdk.onBannerExpanded, [](const std::string&) {});
  on(_unsubscribe, sdk.onBannerCollapsed, [this](const std::string&) { RequestBanner(); });
}

void WexaAdManager::subscribeInterstitial() {
  AdSdk& sdk = Sdks::ads();
  on(_unsubscribe, sdk.onInterstitialLoaded,
     [](const std::string& unit) { engine::Debug::Log("Interstitial loaded: " + unit); });
  on(_unsubscribe, sdk.onInterstitialFailed,
     [this](const std::string&, const std::string&) { RequestInterstitial(); });
  on(_unsubscribe, sdk.onInterstitialShown,
     [](const std::string&) { engine::Debug::Log("Interstitial opened"); });
  on(_unsubscribe, sdk.onInterstitialClicked,
     [](const std::string&) { engine::Debug::Log("Interstitial clicked"); });
  on(_unsubscribe, sdk.onInterstitialDismissed, [this](const std::string&) {
    // The next interstitial is requested before the listeners run, so whatever they start finds
    // the request already made.
    RequestInterstitial();
    engine::Debug::Log("Interstitial closed");
    OnInterstitialClosed.invoke();
  });
  on(_unsubscribe, sdk.onInterstitialExpired, [this](const std::string& unit) {
    engine::Debug::Log("Interstitial expired: " + unit);
    RequestInterstitial();
  });
}

// A failure, an expiry and a showing lead straight to the check for a loaded ad; a reward and a
// close reach the same check through their handlers. Whichever comes first with nothing loaded
// makes the request.
void WexaAdManager::subscribeRewarded() {
  AdSdk& sdk = Sdks::ads();
  on(_unsubscribe, sdk.onRewardedLoaded, [](const std::string&) {});
  on(_unsubscribe, sdk.onRewardedFailed, [this](const std::string&, const std::string&) {
    engine::Debug::Log("admanager---rewarded failed");
    requestRewardedIfNoneLoaded();
  });
  on(_unsubscribe, sdk.onRewardedExpired,
     [this](const std::string&) { requestRewardedIfNoneLoaded(); });
  on(_unsubscribe, sdk.onRewardedShown,
     [this](const std::string&) { requestRewardedIfNoneLoaded(); });
  on(_unsubscribe, sdk.onRewardedClicked, [](const std::string&) {});
  on(_unsubscribe, sdk.onRewardedFailedToPlay,
     [this](const std::string&, const std::string&) { handleRewardedFailedToPlay(); });
  on(_unsubscribe, sdk.onRewardedReceivedReward,
     [this](const std::string&, const std::string&, float) { handleRewardedReceivedReward(); });
  on(_unsubscribe, sdk.onRewardedClosed, [this](const std::string&) { handleRewardedClosed(); });
  on(_unsubscribe, sdk.onRewardedLeavingApplication, [](const std::string&) {});
}

void WexaAdManager::handleSdkInitialized() {
  const std::vector<std::string> banner(_bannerAdUnits.begin(), _bannerAdUnits.end());
  const std::vector<std::string> interstitial(_interstitialAdUnits.begin(),
                                              _interstitialAdUnits.end());
  const std::vector<std::string> rewarded(_rewardedVideoAdUnits.begin(),
                                          _rewardedVideoAdUnits.end());
  // The plugins for all three formats are asked for before the first ad requests go out.
  Sdks::ads().LoadBannerPluginsForAdUnits(banner);
  Sdks::ads().LoadInterstitialPluginsForAdUnits(interstitial);
  Sdks::ads().LoadRewardedVideoPluginsForAdUnits(rewarded);
  RequestBanner();
  RequestInterstitial();
  RequestRewarded();
}

// The entry: the third part of the ad-group name for a mediated network that prices its
// groups by name; the reported revenue per thousand impressions for the SDK's own
// marketplace (or any group without a price in its name); else "0.01".
void WexaAdManager::handleImpressionTracked(const std::string& adUnitId,
                                            const AdImpressionData& data) {
  // Without impression data nothing is recorded, not even the "0.01" fallback.
  if (data.json.empty()) return;
  // A unit that is neither the first interstitial nor the first rewarded one counts as a banner.
  AdTypeFormat format = AdTypeFormat::banner;
  if (adUnitId == _interstitialAdUnits[0])
    format = AdTypeFormat::interstitial;
  else if (adUnitId == _rewardedVideoAdUnits[0])
    format = AdTypeFormat::rewarded;
  const std::vector<std::string> parts = splitAtUnderscore(data.adGroupName);
  // With a different tag in first place, "net_top_1.25" gives "1.25", taken as text without
  // parsing. A name with fewer than three parts falls to the revenue: 0.0025 per impression
  // becomes "2.5". With no revenue reported either, "0.01" stays.
  std::string entry = "0.01";
  if (parts.size() > 2 && parts[0] != _settings.marketplaceTag)
    entry = parts[2];
  else if (data.publisherRevenue)
    entry = decimalText(*data.publisherRevenue * 1000);
  // The format's numeric value picks the list, so the order of AdTypeFormat and that of
  // revenueDataArray must agree. A value past the array is dropped.
  const auto index = static_cast<std::size_t>(format);
  if (index < revenueDataArray.size()) revenueDataArray[index].push_back(entry);
}

void WexaAdManager::handleConsentStatusChanged(AdConsentStatus newStatus,
                                               bool canCollectPersonalInfo) {
  _currentConsentStatus = newStatus;
  _canCollectPersonalInfo = canCollectPersonalInfo;
  // Asked of the SDK again on each change, not worked out from the new status.
  _shouldShowConsentDialog = Sdks::ads().ShouldShowConsentDialog();
}

void WexaAdManager::handleRewardedReceivedReward() {
  // Only noted here; the close event reads the flag to choose the outcome, so the reward has to
  // arrive before the close to count.
  RewardEarned = true;
  engine::Debug::Log("admanager---rewarded success");
  requestRewardedIfNoneLoaded();
}

void WexaAdManager::handleRewardedClosed() {
  engine::Debug::Log("admanager---rewarded closed");
  // Closing the ad without a reward is reported as a failure, so listeners hear one of the two
  // outcomes on each close.
  if (RewardEarned)
    OnRewardedSuccess.invoke();
  else
    OnRewardedFailed.invoke();
  requestRewardedIfNoneLoaded();
}

// One more try at once; with nothing loaded for it the showing has failed, and the game
// hears so (its game-over screen offers the plain restart) instead of waiting forever.
void WexaAdManager::handleRewardedFailedToPlay() {
  // Read before ShowRewarded, since showing may use up the loaded ad and change the answer. When
  // an ad was ready, no failure is raised here; the outcome is left to the events of the new
  // showing.
  const bool another = isRewardedReady();
  ShowRewarded();
  if (!another) OnRewardedFailed.invoke();
}

// Makes repeated calls harmless once an ad is loaded, which lets several events of one showing all
// end here.
void WexaAdManager::requestRewardedIfNoneLoaded() {
  if (!isRewardedReady()) RequestRewarded();
}

}  // namespace letterloft
