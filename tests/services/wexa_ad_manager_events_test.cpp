// The ad manager's reactions to the SDK's events: the interstitial's dismissal, the
// rewarded outcomes, the impression log and the consent mirror.
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace {

using letterloft::AdShowing;
using letterloft::SimulatedAdSdk;
using letterloft::WexaAdManager;
using services_test::AdsTest;

using WexaAdManagerEventsTest = AdsTest;

TEST_F(WexaAdManagerEventsTest,
       ShowingAnInterstitialRestartsTheTimerAndTheDismissalRequestsTheNextThenCallsBack) {
  auto& m = readyManager();
  int closed = 0;
  WexaAdManager::OnInterstitialClosed = [&] { ++closed; };
  m.ShowInterstitial();
  // The timer goes back to 0 within the call itself, before a frame has run and long before the ad
  // is closed.
  EXPECT_EQ(m.adTimer, 0);
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::Interstitial);
  run(2);
  EXPECT_EQ(closed, 0) << "the game waits for the player";
  // Drops the earlier requests, so the request found below was made after the ad was closed.
  clearRecords();
  SimulatedAdSdk::closeAd();
  EXPECT_EQ(closed, 0) << "the dismissal is an SDK event, delivered later";
  run(0.125);
  EXPECT_EQ(closed, 1);
  const auto all = ops();
  const auto dismissed = std::find(all.begin(), all.end(), "onInterstitialDismissed");
  ASSERT_NE(dismissed, all.end());
  // The search starts at the dismissal, so a request that came before it would not count.
  EXPECT_NE(std::find(dismissed, all.end(), "RequestInterstitialAd"), all.end());
  EXPECT_TRUE(log.contains("Interstitial closed"));
}

TEST_F(WexaAdManagerEventsTest, RewardedVideoWatchedToTheRewardSucceedsAndALaterEarlyCloseFails) {
  SimulatedAdSdk::setRewardSeconds(3);
  auto& m = readyManager();
  int success = 0, fail = 0;
  WexaAdManager::OnRewardedSuccess = [&] { ++success; };
  WexaAdManager::OnRewardedFailed = [&] { ++fail; };
  ASSERT_TRUE(m.isRewardedReady());
  m.ShowRewarded();
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::Rewarded);
  // One step of 0.125 s more than the 3 s countdown, so the reward has been delivered before the
  // ad is closed.
  run(3.125);
  EXPECT_TRUE(WexaAdManager::RewardEarned);
  EXPECT_TRUE(SimulatedAdSdk::rewardCountdownDone());
  // Success is reported on the close, going by the flag set when the reward came in.
  SimulatedAdSdk::closeAd();
  run(0.125);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);

  run(1);  // the next video loads after the close
  ASSERT_TRUE(m.isRewardedReady());
  m.ShowRewarded();
  EXPECT_FALSE(WexaAdManager::RewardEarned) << "cleared when a showing starts";
  // Closes 1 s into the 3 s countdown and then runs 3 s more, longer than what was left. The
  // success count must stay at 1 and the failure must be reported once.
  run(1);
  SimulatedAdSdk::closeAd();
  run(3);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 1);
  EXPECT_FALSE(WexaAdManager::RewardEarned);
}

TEST_F(WexaAdManagerEventsTest,
       ARewardedVideoThatFailsToPlayIsTriedOnceMoreThenFailsAndIsRequested) {
  auto& m = readyManager();
  int success = 0, fail = 0;
  WexaAdManager::OnRewardedSuccess = [&] { ++success; };
  WexaAdManager::OnRewardedFailed = [&] { ++fail; };

  SimulatedAdSdk::setFailures({.play = true});
  // A replacement video would need 100 s to load, so nothing is ready for the second attempt or
  // for the press later on.
  SimulatedAdSdk::setLoadLatency(100);
  clearRecords();
  m.ShowRewarded();
  run(0.125);
  // The failed attempt is retried at once; nothing is loaded by then, so a new video is
  // requested and the game hears of the failure (its screen must not wait for a video).
  EXPECT_EQ(count("ShowRewardedVideo"), 1u);
  EXPECT_EQ(count("onRewardedFailedToPlay"), 1u);
  EXPECT_EQ(count("RequestRewardedVideo"), 1u);
  EXPECT_TRUE(log.contains("************ REWARDED NOT LOADED*************"));
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::None);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(success, 0);

  // A press while nothing is loaded shows nothing and gives no callback.
  SimulatedAdSdk::setFailures({});
  run(1);
  clearRecords();
  m.ShowRewarded();
  EXPECT_EQ(count("ShowRewardedVideo"), 0u);
  run(5);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(success, 0);
}

TEST_F(WexaAdManagerEventsTest, ImpressionsLogTheirRevenueEntryPerFormat) {
  auto& m = readyManager();
  const auto& s = m.settings();
  // The list is 0 for the banner, 1 for the interstitial and 2 for the rewarded unit; an unknown
  // unit falls into list 0. A revenue is logged times a thousand: 0.00042 gives "0.42" and 0.002
  // gives "2". Without one the entry comes from the name after its last underscore: a name ending
  // in "_0.80" gives "0.80" and "a_b_" gives an empty entry, while endings such as "flat" or "cpm"
  // give "0.01". An empty json logs nothing, even with a revenue.
  struct Case {
    std::string unit;
    std::string adGroupName;
    std::optional<double> revenue;
    std::string json;
    int list;  // -1: nothing logged
    std::string entry;
  } cases[] = {
      {s.interstitialAdUnit, "applovin_flat", std::nullopt, "{}", 1, "0.01"},
      {s.bannerAdUnit, "marketplace_auto_cpm", 0.00042, "{}", 0, "0.42"},
      {s.rewardedAdUnit, "admob_tier2_1.35", 0.00135, "{}", 2, "1.35"},
      {"some other unit", "unityads_cpm_0.80", std::nullopt, "{}", 0, "0.80"},
      {s.rewardedAdUnit, "marketplace_auto_cpm", std::nullopt, "{}", 2, "0.01"},
      {s.interstitialAdUnit, "flat", 0.002, "{}", 1, "2"},
      {s.interstitialAdUnit, "a_b_", std::nullopt, "{}", 1, ""},
      {s.bannerAdUnit, "admob_tier2_1.35", 0.00135, "", -1, ""},
  };
  for (const Case& c : cases) {
    // The lists are static and keep growing, so they are emptied before each case to leave this
    // case's entry alone in them.
    for (auto& list : WexaAdManager::revenueDataArray) list.clear();
    letterloft::AdImpressionData d;
    d.json = c.json;
    d.adUnitId = c.unit;
    d.adGroupName = c.adGroupName;
    d.publisherRevenue = c.revenue;
    // Invokes the event directly, so the manager's handler has run by the time the lists are read
    // and no frame is needed.
    SimulatedAdSdk::instance().onImpressionTracked.invoke(c.unit, d);
    for (int i = 0; i < 3; ++i) {
      const auto& list = WexaAdManager::revenueDataArray[static_cast<std::size_t>(i)];
      if (i == c.list)
        EXPECT_EQ(list, std::vector<std::string>{c.entry}) << c.adGroupName;
      else
        EXPECT_TRUE(list.empty()) << c.adGroupName << " list " << i;
    }
  }
}

TEST_F(WexaAdManagerEventsTest, TheSimulatedImpressionsOfShownAdsReachTheLog) {
  auto& m = readyManager();
  ASSERT_EQ(WexaAdManager::revenueDataArray[0].size(), 1u) << "the banner's impression";
  m.ShowInterstitial();
  // The impression is an SDK event, so it reaches the manager's list with a later frame and not
  // within the call that shows the ad.
  run(0.125);
  EXPECT_EQ(WexaAdManager::revenueDataArray[1].size(), 1u);
}

TEST_F(WexaAdManagerEventsTest, ConsentIsMirroredOnChangeAndOnRequest) {
  auto& m = readyManager();
  // The change is delivered as an event on a later frame, so the manager's copy still reads
  // Unknown right after this call.
  SimulatedAdSdk::setConsent(letterloft::AdConsentStatus::Consented, true, true, true);
  EXPECT_EQ(WexaAdManager::currentConsentStatus(), letterloft::AdConsentStatus::Unknown);
  run(0.125);
  EXPECT_EQ(WexaAdManager::currentConsentStatus(), letterloft::AdConsentStatus::Consented);
  EXPECT_TRUE(m.canCollectPersonalInfo());
  EXPECT_TRUE(m.shouldShowConsentDialog());
  EXPECT_FALSE(m.isGdprApplicable().has_value()) << "read only by UpdateConsentValues";
  // The consent event did not bring the GDPR flag along; this call fetches it from the SDK at
  // once.
  m.UpdateConsentValues();
  EXPECT_EQ(m.isGdprApplicable(), std::optional<bool>(true));
}

}  // namespace
