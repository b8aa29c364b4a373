// The simulated ad SDK on its own: its settings, its load outcomes and its test ads on
// screen (what they let through, what they leave alone, where they live).
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace {

using letterloft::AdShowing;
using letterloft::SimulatedAdSdk;
using services_test::AdsTest;

// One unit id per format, so that a record or a readiness check for one format cannot be met by an
// ad of another.
const std::string kBanner = "7e57ad0b000000000000000000000001";
const std::string kInterstitial = "7e57ad1a000000000000000000000002";
const std::string kRewarded = "7e57ad2e000000000000000000000003";

// The tests call the SDK singleton directly, with no ad manager in between, so the requests in the
// records are the ones the test made itself.
class SimulatedAdSdkTest : public AdsTest {
 protected:
  // The SDK started and every plug-in loaded, as the ad manager does it.
  void initialise() {
    // The plug-ins are loaded after the run because start-up takes time to finish. A failed ASSERT
    // leaves this helper but not the calling test, which would then go on with no plug-in loaded.
    SimulatedAdSdk::instance().InitializeSdk({letterloft::AdLogLevel::Debug, kRewarded, {}});
    run(0.25);
    ASSERT_TRUE(SimulatedAdSdk::instance().IsSdkInitialized());
    SimulatedAdSdk::instance().LoadBannerPluginsForAdUnits({kBanner});
    SimulatedAdSdk::instance().LoadInterstitialPluginsForAdUnits({kInterstitial});
    SimulatedAdSdk::instance().LoadRewardedVideoPluginsForAdUnits({kRewarded});
  }
  void requestInterstitial() { SimulatedAdSdk::instance().RequestInterstitialAd(kInterstitial, "", ""); }
  void requestRewarded() {
    SimulatedAdSdk::instance().RequestRewardedVideo(kRewarded, "", "", SimulatedAdSdk::kNoLocation,
                                         SimulatedAdSdk::kNoLocation, "");
  }
  std::string lastError(const std::string& op) const {
    const auto rs = records(op);
    return rs.empty() ? "<none>" : arg(rs.back().record, "error");
  }
  // Looks the object up by name and queues the press and the release at its screen position before
  // running, so both are handled within one 0.125 s step. If the object is missing, nothing is
  // injected and the caller's next expectations fail too.
  void press(const std::string& name) {
    engine::GameObject* o = engine::findObject(name);
    ASSERT_NE(o, nullptr) << name;
    const engine::Vec2 at = engine::screenPositionOf(*o);
    engine.injectInput({engine::RawInputKind::PointerDown, at});
    engine.injectInput({engine::RawInputKind::PointerUp, at});
    run(0.125);
  }
};

TEST_F(SimulatedAdSdkTest, ALoadFailsForEachReasonWithItsOwnError) {
  std::vector<std::string> failures;
  // Collects the error texts as the records are made, so a load that failed twice would show up as
  // two entries.
  SimulatedAdSdk::onRecord.add([&](const letterloft::AdSdkRecord& r) {
    if (r.op == "onInterstitialFailed") failures.push_back(arg(r, "error"));
  });
  // Expects exactly one failure per request, with the given reason in its text, and a unit that is
  // not ready afterwards. A failed load therefore leaves the unit free, and the next case can
  // request it again.
  auto failsWith = [&](const std::string& unit, const std::string& error) {
    failures.clear();
    SimulatedAdSdk::instance().RequestInterstitialAd(unit, "", "");
    run(0.25);
    ASSERT_EQ(failures.size(), 1u) << error;
    EXPECT_NE(failures[0].find(error), std::string::npos) << failures[0];
    EXPECT_FALSE(SimulatedAdSdk::instance().IsInterstitialReady(unit));
  };
  // This case has to come before initialise(), since nothing here takes the SDK back to its state
  // before the start.
  failsWith(kInterstitial, "SDK not initialized");
  initialise();
  failsWith("unprepared unit", "no interstitial plug-in loaded");
  // A reason is switched on by set and off again by undo, so one reason at a time is in force and
  // the error text can be tied to it.
  struct Case {
    std::function<void()> set, undo;
    const char* error;
  } cases[] = {
      {[] { setOnline(false); }, [] { setOnline(true); }, "no connection"},
      {[] { SimulatedAdSdk::setFailures({.interstitial = true}); },
       [] { SimulatedAdSdk::setFailures({}); }, "simulated failure"},
      {[] { SimulatedAdSdk::setFillRate(0); }, [] { SimulatedAdSdk::setFillRate(1); }, "no fill"},
  };
  for (const Case& c : cases) {
    c.set();
    failsWith(kInterstitial, c.error);
    c.undo();
  }
  failures.clear();
  // With the reasons undone the same unit loads, which shows that the earlier failures left
  // nothing behind.
  requestInterstitial();
  run(0.25);
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(SimulatedAdSdk::instance().IsInterstitialReady(kInterstitial));
}

TEST_F(SimulatedAdSdkTest, AFillRateBetweenZeroAndOneDrawsSeededAndAFullOneDrawsNothing) {
  // Makes 12 banner loads from seed 7 and writes 'L' for a banner on screen and '-' for none.
  // Destroying the banner ends the round, so a banner from one load cannot be counted in the next.
  auto outcomes = [this](double fill) {
    engine::Random::InitState(7);
    SimulatedAdSdk::setFillRate(fill);
    std::string seen;
    for (int i = 0; i < 12; ++i) {
      SimulatedAdSdk::instance().RequestBanner(kBanner, letterloft::AdPosition::BottomCenter,
                                    letterloft::kAdSize320x50);
      run(0.25);
      seen += SimulatedAdSdk::bannerOnScreen(kBanner) ? 'L' : '-';
      SimulatedAdSdk::instance().DestroyBanner(kBanner);
    }
    return seen;
  };
  initialise();
  const std::string half = outcomes(0.5);
  // The same seed and rate must give the same string of twelve. The two checks after it make sure
  // that the string holds both outcomes, as a rate treated as 0 or 1 would repeat just as well.
  EXPECT_EQ(outcomes(0.5), half);
  EXPECT_NE(half.find('L'), std::string::npos);
  EXPECT_NE(half.find('-'), std::string::npos);
  EXPECT_EQ(outcomes(1), std::string(12, 'L'));
  engine::Random::InitState(7);
  // The first number after seeding with 7. The load below is made from the same seed, and if it
  // drew even one number, the next draw would be the second of the sequence and differ from this
  // one.
  const std::uint32_t untouched = engine::Random::nextU32();
  outcomes(1);
  engine::Random::InitState(7);
  SimulatedAdSdk::instance().RequestBanner(kBanner, letterloft::AdPosition::BottomCenter,
                                letterloft::kAdSize320x50);
  run(0.25);
  EXPECT_EQ(engine::Random::nextU32(), untouched) << "full fill leaves the generator alone";
}

TEST_F(SimulatedAdSdkTest, RequestsWhileBusyAreIgnoredButANewBannerReplacesThePendingOne) {
  initialise();
  requestInterstitial();
  // Long enough for the first request to be under way but not loaded, so the second request meets
  // a load in progress.
  run(0.125);
  requestInterstitial();  // still loading
  run(1);
  EXPECT_EQ(count("onInterstitialLoaded"), 1u);
  requestInterstitial();  // loaded
  run(1);
  EXPECT_EQ(count("onInterstitialLoaded"), 1u);

  // No frame runs between these two requests, so the first is still pending when the second
  // arrives. One load event with height 90 shows that the first was dropped and not merely
  // finished earlier.
  SimulatedAdSdk::instance().RequestBanner(kBanner, letterloft::AdPosition::BottomCenter,
                                letterloft::kAdSize320x50);
  SimulatedAdSdk::instance().RequestBanner(kBanner, letterloft::AdPosition::BottomCenter,
                                letterloft::kAdSize728x90);
  run(1);
  const auto loaded = records("onBannerLoaded");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(arg(loaded[0].record, "height"), "90");
  EXPECT_EQ(SimulatedAdSdk::bannerOnScreen(kBanner), letterloft::kAdSize728x90);
}

TEST_F(SimulatedAdSdkTest, LoadedAdsExpireAfterTheExpirySettingAndShowingConsumesThem) {
  SimulatedAdSdk::setExpiry(10);
  initialise();
  requestInterstitial();
  requestRewarded();
  run(0.25);
  ASSERT_TRUE(SimulatedAdSdk::instance().IsInterstitialReady(kInterstitial));
  // Showing takes the loaded ad at once, before a frame runs. The expiry time passes while this ad
  // is on screen, and the test ends by checking that no expiry event came for it.
  SimulatedAdSdk::instance().ShowInterstitialAd(kInterstitial);
  EXPECT_FALSE(SimulatedAdSdk::instance().IsInterstitialReady(kInterstitial));
  ASSERT_TRUE(SimulatedAdSdk::instance().HasRewardedVideo(kRewarded));
  // The video loaded somewhere within the 0.25 s run. After 9.5 s more it is at most 9.75 s old
  // and still there; after another 0.5 s it is at least 10 s old and has expired.
  run(9.5);
  EXPECT_TRUE(SimulatedAdSdk::instance().HasRewardedVideo(kRewarded));
  run(0.5);
  EXPECT_FALSE(SimulatedAdSdk::instance().HasRewardedVideo(kRewarded));
  EXPECT_EQ(count("onRewardedExpired"), 1u);
  EXPECT_EQ(count("onInterstitialExpired"), 0u) << "the one on screen does not expire";
}

// The test ads on screen: a camera and a world collider under them, as in the game.
class AdScreenTest : public SimulatedAdSdkTest {
 protected:
  // The pixel positions in these tests rest on this window of 1080 by 1920 at 320 dpi. The
  // collider reaches under the edges of the window as well, so a press that no ad takes lands on a
  // named object.
  AdScreenTest() {
    engine::Screen::set(1080, 1920);
    engine::Screen::setDpi(320);
    engine::createGameObject("Main Camera").addComponent<engine::Camera>();
    auto& world = engine::createGameObject("WorldThing");
    world.addComponent<engine::BoxCollider2D>(engine::Vec2{100, 100});
  }
  // The name of what a press at `at` (window pixels) lands on: the interface element on
  // top, else the world collider.
  std::string hit(engine::Vec2 at) {
    // An interface element wins over a collider, so a world object is named just when no ad or
    // canvas covers the point.
    const engine::PointerHit h = engine.input().raycast(at);
    engine::GameObject* o = h.element ? h.element : h.target;
    return o ? o->name : "<nothing>";
  }
};

TEST_F(AdScreenTest, AnInterstitialTakesEveryPressUntilItsCloseButtonDismissesIt) {
  initialise();
  requestInterstitial();
  run(0.25);
  const engine::Vec2 centre{540, 960};
  ASSERT_EQ(hit(centre), "WorldThing");
  // Half speed differs from both 0 and 1, so an ad that paused the game or reset the scale would
  // be noticed.
  engine::Time::setTimeScale(0.5f);
  SimulatedAdSdk::instance().ShowInterstitialAd(kInterstitial);
  run(0.125);
  EXPECT_EQ(hit(centre), "TestInterstitial");
  // A point near the corner shows that the ad covers the window to its edges and not just the
  // middle.
  EXPECT_EQ(hit({5, 5}), "TestInterstitial");
  // A press on the ad body counts as a click and leaves the ad open; the close button is what
  // dismisses it.
  press("TestInterstitial");
  EXPECT_EQ(count("onInterstitialClicked"), 1u);
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::Interstitial);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the ad pauses nothing";
  press("AdCloseButton");
  EXPECT_EQ(SimulatedAdSdk::showing(), AdShowing::None);
  EXPECT_EQ(count("onInterstitialDismissed"), 1u);
  EXPECT_EQ(hit(centre), "WorldThing");
}

TEST_F(AdScreenTest, TheRewardedCountdownRunsOnRealTimeAndAnEarlyCloseEarnsNothing) {
  SimulatedAdSdk::setRewardSeconds(2);
  initialise();
  requestRewarded();
  run(0.25);
  // Scaled time stands still from here to the end of the test, so the countdown, the second load
  // and the events all have to run on real time.
  engine::Time::setTimeScale(0);
  SimulatedAdSdk::instance().ShowRewardedVideo(kRewarded, "");
  run(1);
  EXPECT_FALSE(SimulatedAdSdk::rewardCountdownDone());
  EXPECT_DOUBLE_EQ(SimulatedAdSdk::rewardSecondsLeft(), 1);
  run(1);
  EXPECT_TRUE(SimulatedAdSdk::rewardCountdownDone());
  EXPECT_EQ(count("onRewardedReceivedReward"), 1u);
  // The reward came when the countdown ended, so closing now reports the close and gives no second
  // reward.
  press("AdCloseButton");
  EXPECT_EQ(count("onRewardedClosed"), 1u);

  requestRewarded();
  run(0.25);
  SimulatedAdSdk::instance().ShowRewardedVideo(kRewarded, "");
  // Closes after about 1 s of the 2 s countdown. The 3 s run that follows would bring a late
  // reward if the countdown went on after the close; the count stays at the 1 from the first
  // showing.
  run(1);
  press("AdCloseButton");
  run(3);
  EXPECT_EQ(count("onRewardedReceivedReward"), 1u);
  EXPECT_EQ(count("onRewardedClosed"), 2u);
}

// 50 density-independent units at 320 dpi are 100 pixels.
TEST_F(AdScreenTest, TheBannerIsABandAtTheBottomSizedByTheDensity) {
  initialise();
  SimulatedAdSdk::instance().RequestBanner(kBanner, letterloft::AdPosition::BottomCenter,
                                letterloft::kAdSize320x50);
  run(0.25);
  engine::GameObject* banner = engine::findObject("TestBanner");
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->activeInHierarchy());
  // The band is 100 pixels high, from y 1820 to 1920, and 640 wide, from x 220 to 860. So y 1900
  // is inside it, y 1800 is above it, and x 30 is to its left.
  EXPECT_EQ(hit({540, 1900}), "TestBanner");
  EXPECT_EQ(hit({540, 1800}), "WorldThing");
  EXPECT_EQ(hit({30, 1900}), "WorldThing") << "640 pixels wide, centred";
  SimulatedAdSdk::instance().DestroyBanner(kBanner);
  run(0.125);
  // The pointer found earlier is read again here, which relies on the banner's object being
  // switched off and not destroyed.
  EXPECT_FALSE(banner->activeInHierarchy());
}

TEST_F(AdScreenTest, TheTestAdsSurviveSceneLoadsAndStayOnTop) {
  // The other scene brings its own camera and an image that fills the window (anchors from corner
  // to corner, no extra size) on a canvas of order 50. The ad has to lie above that order.
  engine::SceneManager::registerScene("Other", [] {
    engine::createGameObject("Main Camera").addComponent<engine::Camera>();
    auto& canvas = engine::createRectObject("Canvas");
    canvas.addComponent<engine::Canvas>().sortingOrder = 50;
    auto& cover = engine::createRectObject("Cover", &canvas.transform());
    cover.rectTransform()->setAnchors({0, 0}, {1, 1});
    cover.rectTransform()->setSizeDelta({0, 0});
    cover.addComponent<engine::Image>();
  });
  initialise();
  requestInterstitial();
  run(0.25);
  engine::SceneManager::LoadScene("Other");
  run(0.125);
  // Makes sure that the cover does take the press before the ad is shown; without this the check
  // after it would prove nothing about the order.
  ASSERT_EQ(hit({540, 960}), "Cover");
  // The ad was loaded before the scene changed, so the loaded state must outlive the scene as well
  // as the ad's objects.
  SimulatedAdSdk::instance().ShowInterstitialAd(kInterstitial);
  run(0.125);
  EXPECT_EQ(hit({540, 960}), "TestInterstitial");
  press("AdCloseButton");
  EXPECT_EQ(count("onInterstitialDismissed"), 1u) << "events still come";
}

}  // namespace
