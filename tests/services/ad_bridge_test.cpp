// The screens' facade: the 20 s gap between interstitials, the replaceable callbacks, and
// the answers without a manager.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "services/ad_bridge.h"

namespace {

using letterloft::AdBridge;
using letterloft::AdShowing;
using letterloft::SimulatedAdSdk;
using letterloft::WexaAdManager;
using services_test::AdsTest;

using AdBridgeTest = AdsTest;

// Two next-level presses 10 s apart, each with an interstitial ready: the first shows the
// ad and the level follows its dismissal; the second is within the gap and goes on at once.
TEST_F(AdBridgeTest, APressWithinTwentySecondsOfTheLastShowsNothingAndGoesOnAtOnce) {
  readyManager();
  int levels = 0;
  ASSERT_TRUE(AdBridge::IsInterstitialReady());
  AdBridge::ShowInterstitial([&] { ++levels; });
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::Interstitial);
  EXPECT_FLOAT_EQ(AdBridge::LastInterstitialTime, 1.0f);
  run(2);
  SimulatedAdSdk::closeAd();
  run(0.125);
  EXPECT_EQ(levels, 1);

  run(8);  // 10 s after the first press; the next ad has loaded
  ASSERT_TRUE(AdBridge::IsInterstitialReady());
  AdBridge::ShowInterstitial([&] { ++levels; });
  EXPECT_EQ(levels, 2) << "at once";
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::None);
  EXPECT_FLOAT_EQ(AdBridge::LastInterstitialTime, 1.0f) << "the gap counts from the first";

  run(10);  // 20 s after the first press
  AdBridge::ShowInterstitial([&] { ++levels; });
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::Interstitial);
  EXPECT_EQ(levels, 2);
}

TEST_F(AdBridgeTest, EachShowReplacesTheCallbacksOfTheOneBefore) {
  readyManager();
  int first = 0, second = 0;
  AdBridge::ShowRewarded([&] { ++first; }, [&] { ++first; });
  SimulatedAdSdk::closeAd();  // early: the failure callback
  run(0.125);
  EXPECT_EQ(first, 1);
  run(1);
  AdBridge::ShowRewarded([&] { ++second; }, [] {});
  run(SimulatedAdSdk::rewardSeconds() + 0.125);
  SimulatedAdSdk::closeAd();
  run(0.125);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The no-ads setting stops interstitials only: the banner and the rewarded try-again work.
TEST_F(AdBridgeTest, TheNoAdsSettingStopsInterstitialsOnly) {
  engine::Prefs::SetInt("ad_status", 1);
  auto& m = readyManager();
  EXPECT_FALSE(AdBridge::IsInterstitialReady());
  EXPECT_TRUE(SimulatedAdSdk::bannerOnScreen(m.settings().bannerAdUnit).has_value());
  ASSERT_TRUE(AdBridge::IsRewardedReady());
  bool resumed = false;
  AdBridge::ShowRewarded([&] { resumed = true; }, [] {});
  run(SimulatedAdSdk::rewardSeconds() + 0.125);
  SimulatedAdSdk::closeAd();
  run(0.125);
  EXPECT_TRUE(resumed);
}

TEST_F(AdBridgeTest, WithoutAManagerNothingIsReadyAndNothingRuns) {
  int calls = 0;
  EXPECT_FALSE(AdBridge::IsInterstitialReady());
  EXPECT_FALSE(AdBridge::IsRewardedReady());
  AdBridge::ShowRewarded([&] { ++calls; }, [&] { ++calls; });
  AdBridge::ShowInterstitial([&] { ++calls; });
  run(1);
  EXPECT_EQ(calls, 0);
  AdBridge::ShowInterstitial([&] { ++calls; });
  EXPECT_EQ(calls, 1) << "within the gap of the last call";
}

}  // namespace
