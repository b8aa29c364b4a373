// The ad manager against the simulated SDK: start-up and its settings, banner sizes,
// readiness, the interstitial timer and the retries offline.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "services/ad_bridge.h"
#include "services/simulated/simulated_remote_config.h"

namespace {

using letterloft::AdSdkRecord;
using letterloft::AdShowing;
using letterloft::SimulatedAdSdk;
using letterloft::WexaAdManager;
using services_test::AdsTest;

using WexaAdManagerTest = AdsTest;

// Asks for readiness by way of the bridge, without a reference to the manager, so a test can check
// that both give the same answer.
bool AdBridgeReady() { return letterloft::AdBridge::IsInterstitialReady(); }

TEST_F(WexaAdManagerTest, StartInitialisesWithElevenNetworksThenPreparesAndRequestsInOrder) {
  auto& m = makeManager();
  ASSERT_EQ(WexaAdManager::instance, &m);
  ASSERT_TRUE(m.adsOn());
  EXPECT_EQ(count("InitializeSdk"), 0u) << "the SDK starts at start, not at wake";
  run(1);
  const auto init = records("InitializeSdk");
  ASSERT_EQ(init.size(), 1u);
  // Refers into init, which is a named copy of the records and lives to the end of the test.
  const AdSdkRecord& r = init[0].record;
  EXPECT_EQ(arg(r, "adUnitId"), m.settings().rewardedAdUnit);
  EXPECT_EQ(arg(r, "logLevel"), "Debug");
  const std::vector<std::string> networks{
      "AdMob",
      "AppLovin",
      "SocialNetworkAds",
      "IronSource",
      "Tapjoy",
      "EngineVendorAds",
      "com.my.target.ads.mediation.MyTargetAdapterConfiguration",
      "com.mobfox.android.mediation.MobFoxAdapterConfiguration",
      "com.inneractive.api.ads.mediations.InneractiveAdapterConfiguration appID=" +
          m.settings().appID,
      "publisherID=" + m.settings().publisherID,
      "com.criteo.mediation.adapter.CriteoAdapterConfiguration"};
  // Each name is checked at its own index, so the order counts too. The check on "network11" after
  // the loop makes sure that the list ends at eleven.
  for (std::size_t i = 0; i < networks.size(); ++i)
    EXPECT_EQ(arg(r, "network" + std::to_string(i)), networks[i]) << i;
  EXPECT_EQ(arg(r, "network11"), "<none>");

  // What the initialised event sets off, in order.
  std::vector<std::string> after;
  // Skips what was recorded before the initialised event and keeps the seven operations after it.
  // RequestBanner appears twice because the manager is online and makes a second request, and
  // HasRewardedVideo is asked before a video is requested.
  bool seen = false;
  for (const std::string& op : ops()) {
    if (op == "onSdkInitialized")
      seen = true;
    else if (seen && after.size() < 7)
      after.push_back(op);
  }
  EXPECT_EQ(after, (std::vector<std::string>{
                       "LoadBannerPluginsForAdUnits", "LoadInterstitialPluginsForAdUnits",
                       "LoadRewardedVideoPluginsForAdUnits", "RequestBanner", "RequestBanner",
                       "RequestInterstitialAd", "HasRewardedVideo"}));
  EXPECT_EQ(count("RequestRewardedVideo"), 1u);
  // Copies the record, since the vector returned by records() is gone at the end of this
  // statement.
  const auto rewarded = records("RequestRewardedVideo")[0].record;
  EXPECT_EQ(arg(rewarded, "latitude"), "99999");
  EXPECT_EQ(arg(rewarded, "longitude"), "99999");
  EXPECT_EQ(arg(rewarded, "customerId"), "");
  EXPECT_TRUE(SimulatedAdSdk::bannerOnScreen(m.settings().bannerAdUnit).has_value());
}

// One device and connection, with the banner sizes expected from a single RequestBanner call, in
// the order in which they are requested.
struct BannerCase {
  const char* name;
  int width, height;  // window pixels
  float dpi;
  bool online;
  std::vector<std::string> sizes;
};

// GoogleTest finds this function by its name and prints the case with it, in place of a dump of
// the bytes.
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class BannerRequestTest : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

// Each RequestBanner makes the phone-size request first; the second request follows
// online only, in the size class of the device.
TEST_P(BannerRequestTest, FollowsTheDeviceClassAndTheConnection) {
  const BannerCase& c = GetParam();
  // The screen is set before the manager is made, so that its start-up sees the device under test.
  engine::Screen::set(c.width, c.height);
  engine::Screen::setDpi(c.dpi);
  auto& m = readyManager();
  // In the table below the tablets are the cases with a width of 1536.
  EXPECT_EQ(m.tabletControl, c.width == 1536);
  setOnline(c.online);
  // Start-up has requested banners of its own; they are dropped so that the list holds what this
  // one call asked for.
  clearRecords();
  m.RequestBanner();
  std::vector<std::string> sizes;
  for (const auto& r : records("RequestBanner")) sizes.push_back(arg(r.record, "maxSize"));
  EXPECT_EQ(sizes, c.sizes);
}

// A phone asks for the same size twice when online, so the number of requests tells online from
// offline there; on the tablet the second size differs as well.
INSTANTIATE_TEST_SUITE_P(
    Devices, BannerRequestTest,
    ::testing::Values(BannerCase{"PhoneOnline", 1080, 1920, 420, true, {"320x50", "320x50"}},
                      BannerCase{"TabletOnline", 1536, 2048, 264, true, {"320x50", "728x90"}},
                      BannerCase{"TabletOffline", 1536, 2048, 264, false, {"320x50"}},
                      BannerCase{"PhoneOffline", 1080, 1920, 420, false, {"320x50"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WexaAdManagerTest, ALoadedTabletBannerIsTheLeaderboard) {
  engine::Screen::set(1536, 2048);
  engine::Screen::setDpi(264);
  auto& m = readyManager();
  // Start-up asks for 320x50 and then for 728x90, and the later request replaces the one still
  // pending, so the larger banner is what appears.
  EXPECT_EQ(SimulatedAdSdk::bannerOnScreen(m.settings().bannerAdUnit), letterloft::kAdSize728x90);
}

struct ReadinessCase {
  const char* name;
  bool online;
  bool requested;  // the first interstitial has been requested (the SDK is initialised)
  bool loaded;
  // 0 leaves ads on; the cases with 1 and 2 both expect no interstitial although one is loaded.
  int adStatus;
  bool ready;
};

void PrintTo(const ReadinessCase& c, std::ostream* os) { *os << c.name; }

class InterstitialReadinessTest : public AdsTest,
                                  public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(InterstitialReadinessTest, NeedsConnectionAFirstRequestALoadedAdAndNoNoAdsSetting) {
  const ReadinessCase& c = GetParam();
  // At 100 s the SDK has not finished starting when the run of 1 s ends, so the first interstitial
  // has not been requested. At 0.25 s it has been requested and loaded.
  SimulatedAdSdk::setLoadLatency(c.requested ? 0.25 : 100);
  auto& m = makeManager();
  run(1);
  if (c.requested && !c.loaded) {
    // Consume the loaded ad; its replacement is still loading.
    SimulatedAdSdk::setLoadLatency(100);
    m.ShowInterstitial();
    SimulatedAdSdk::closeAd();
    run(0.25);
  }
  // Confirms that the set-up reached the state that the case describes, before readiness itself is
  // tested.
  ASSERT_EQ(m.firstInterstitialIsNotRequested, !c.requested);
  // Changed after the ad has loaded, so the case tests that the setting is looked up when
  // readiness is asked and not just at start-up.
  engine::Prefs::SetInt("ad_status", c.adStatus);
  setOnline(c.online);
  clearRecords();
  EXPECT_EQ(m.InterstitialReady(), c.ready);
  EXPECT_EQ(AdBridgeReady(), c.ready);
  // Readiness without a loaded ad asks for one (online, after the first request).
  EXPECT_EQ(count("RequestInterstitialAd"), c.online && c.requested && !c.loaded ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialReadinessTest,
    ::testing::Values(ReadinessCase{"AllSet", true, true, true, 0, true},
                      ReadinessCase{"Offline", false, true, true, 0, false},
                      ReadinessCase{"BeforeTheFirstRequest", true, false, false, 0, false},
                      ReadinessCase{"NothingLoaded", true, true, false, 0, false},
                      ReadinessCase{"NoAds", true, true, true, 1, false},
                      ReadinessCase{"OtherNoAdsStatus", true, true, true, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A case gives the remote interval, which is the value the timer starts from, and the time scale
// it runs at.
struct TimerCase {
  const char* name;
  const char* interval;  // null: absent
  float timeScale;
  double firesAt;  // clock seconds; < 0: not within 200 s
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class InterstitialTimerTest : public AdsTest, public ::testing::WithParamInterface<TimerCase> {};

// The timer counts scaled time from interstitial_interval and checks readiness on the
// frame it crosses 90 s; with nothing ready it requests one there. Nothing else asks for
// an interstitial here: the first load never completes.
TEST_P(InterstitialTimerTest, TheReRequestFiresOnceWhereTheTimerCrossesNinety) {
  const TimerCase& c = GetParam();
  // Holds the real clock time of each interstitial request, so that a timer running on scaled time
  // can be compared with seconds on the clock.
  std::vector<double> requests;
  SimulatedAdSdk::onRecord.add([&](const AdSdkRecord& r) {
    if (r.op == "RequestInterstitialAd") requests.push_back(engine::Time::realtimeSinceStartup());
  });
  if (c.interval)
    letterloft::SimulatedRemoteConfig::setActiveValue("interstitial_interval", c.interval);
  engine::Time::setTimeScale(c.timeScale);
  auto& m = makeManager();
  // The first request goes out with the SDK's start and fails; its re-request stalls.
  SimulatedAdSdk::setFailures({.interstitial = true});
  // The failure has to be in force when the first request goes out. It is lifted and the long
  // latency set before the re-request, which then neither fails nor loads and so causes no
  // requests of its own.
  run(0.5);
  SimulatedAdSdk::setFailures({});
  SimulatedAdSdk::setLoadLatency(1e6);
  run(0.5);
  // Drops the requests of the first second; with the 199 s that follow, the test covers 200 s on
  // the clock.
  requests.clear();
  run(199);
  if (c.firesAt < 0) {
    EXPECT_TRUE(requests.empty()) << "adTimer " << m.adTimer;
  } else {
    ASSERT_FALSE(requests.empty());
    // The first and the last request carry the same time, so whatever was requested came in the
    // one frame where the timer crossed 90.
    EXPECT_DOUBLE_EQ(requests.front(), c.firesAt);
    EXPECT_DOUBLE_EQ(requests.back(), c.firesAt) << "one frame only";
  }
}

// The timer starts at the interval and has to climb to 90. From 30 that takes 60 s, or 120 s at
// half speed; a value that cannot be parsed counts as 0 and takes 90 s. Starting at 120, the value
// when none is set, or at 100, it is past 90 already and does not cross it.
INSTANTIATE_TEST_SUITE_P(Intervals, InterstitialTimerTest,
                         ::testing::Values(TimerCase{"AbsentStartsAt120", nullptr, 1, -1},
                                           TimerCase{"Thirty", "30", 1, 60},
                                           TimerCase{"ThirtyAtHalfSpeed", "30", 0.5f, 120},
                                           TimerCase{"UnparsableIsZero", "soon", 1, 90},
                                           TimerCase{"AboveNinety", "100", 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WexaAdManagerTest, OfflineRequestsRetryEveryFiveSecondsWithoutPilingUp) {
  setOnline(false);
  makeManager();
  run(30);
  EXPECT_EQ(count("RequestInterstitialAd"), 0u);
  EXPECT_EQ(count("RequestRewardedVideo"), 0u);
  // Offline, each banner request fails and asks again, and the 5 s retry runs beside it;
  // neither multiplies: the count per window stays the same.
  const std::size_t early = countBetween("RequestBanner", 10, 20);
  const std::size_t late = countBetween("RequestBanner", 20, 30);
  EXPECT_GT(early, 0u);
  EXPECT_EQ(late, early);
  const auto banners = records("RequestBanner");
  // Offline the manager stops after the phone-size request, so no other size may appear in the
  // records.
  EXPECT_TRUE(std::all_of(banners.begin(), banners.end(), [](const services_test::Recorded& r) {
    return arg(r.record, "maxSize") == "320x50";
  }));

  // Back online: the pending retries make the requests within 5 s, and the ads load.
  setOnline(true);
  run(5);
  // Exactly one request, although 30 s offline span several 5 s retries: a retry that finds no
  // connection does not leave extra ones waiting.
  EXPECT_EQ(count("RequestInterstitialAd"), 1u);
  EXPECT_EQ(count("RequestRewardedVideo"), 1u);
  // The extra half second is for loading, as the retry may have made its request at the very end
  // of the 5 s.
  run(0.5);
  EXPECT_TRUE(WexaAdManager::instance->isRewardedReady());
  EXPECT_TRUE(WexaAdManager::instance->InterstitialReady());
}

struct RemoteCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> values;
  // The key whose read throws, or null when the reads all work.
  const char* throwingKey;
  bool rewarded;
  float interval;
  int firstLevel;
};

void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

class RemoteValuesTest : public AdsTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValuesTest, WakeReadsTheThreeRemoteValuesWithItsOwnRules) {
  const RemoteCase& c = GetParam();
  // The values are made active before the manager exists, since it reads them while it wakes; no
  // frame is run in this test.
  for (const auto& [k, v] : c.values) letterloft::SimulatedRemoteConfig::setActiveValue(k, v);
  if (c.throwingKey) letterloft::SimulatedRemoteConfig::setReadFailure(c.throwingKey);
  // The static starts at 15, while a wake with nothing set gives 14, so the two can be told apart.
  // This needs the statics to be back at their starting values when a test begins.
  EXPECT_EQ(WexaAdManager::firstLevel, 15) << "before any wake";
  auto& m = makeManager();
  EXPECT_EQ(WexaAdManager::rewardedEnabled, c.rewarded);
  EXPECT_FLOAT_EQ(WexaAdManager::interstitialTime, c.interval);
  EXPECT_FLOAT_EQ(m.adTimer, c.interval);
  EXPECT_EQ(WexaAdManager::firstLevel, c.firstLevel);
  EXPECT_EQ(WexaAdManager::revenueDataArray.size(), 3u);
}

// The first level is the remote number less one: "20" gives 19, "+3" gives 2, and text that cannot
// be parsed counts as 0 and gives -1. "1" turns rewarded ads on and "true" does not. When the read
// of the interval throws, rewarded has been read already and stays on, while the interval and the
// first level keep 120 and 14, even though "20" was set for the level.
INSTANTIATE_TEST_SUITE_P(Values, RemoteValuesTest,
                         ::testing::Values(RemoteCase{"NothingSet", {}, nullptr, false, 120, 14},
                                           RemoteCase{"AllSet",
                                                      {{"rewarded_status", "1"},
                                                       {"interstitial_interval", "45.5"},
                                                       {"interstitial_firstlevel", "20"}},
                                                      nullptr,
                                                      true,
                                                      45.5f,
                                                      19},
                                           RemoteCase{"Unparsable",
                                                      {{"rewarded_status", "true"},
                                                       {"interstitial_interval", "1,5x"},
                                                       {"interstitial_firstlevel", "x"}},
                                                      nullptr,
                                                      false,
                                                      0,
                                                      -1},
                                           RemoteCase{"SpacesAndSign",
                                                      {{"interstitial_interval", " 60 "},
                                                       {"interstitial_firstlevel", "+3"}},
                                                      nullptr,
                                                      false,
                                                      60,
                                                      2},
                                           RemoteCase{"AThrowingReadEmptiesTheRest",
                                                      {{"rewarded_status", "1"},
                                                       {"interstitial_interval", "45"},
                                                       {"interstitial_firstlevel", "20"}},
                                                      "interstitial_interval",
                                                      true,
                                                      120,
                                                      14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WexaAdManagerTest, ASecondManagerDestroysItselfAndTheFirstStaysLive) {
  auto& first = makeManager();
  auto& second = makeManager();
  // Taken before the run, because the second manager's object is destroyed during it and the plain
  // reference must not be used after that.
  engine::Ref<engine::GameObject> gone = &second.gameObject();
  EXPECT_EQ(WexaAdManager::instance, &first);
  run(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(WexaAdManager::instance, &first);
  // The second manager has had time to start, so a single InitializeSdk shows that it left the SDK
  // alone.
  EXPECT_EQ(count("InitializeSdk"), 1u);
}

// A missing or malformed settings file: the error names the file, and the game runs with
// no ads and no SDK call.
TEST_F(WexaAdManagerTest, BadSettingsTurnAdsOff) {
  const std::string missing = ::testing::TempDir() + "/no-such-ads.json";
  // The path names a file that does not exist, so reading the settings fails; the log must then
  // contain that path.
  auto& m = makeManager(missing);
  run(10);
  EXPECT_FALSE(m.adsOn());
  EXPECT_TRUE(log.contains(missing));
  EXPECT_TRUE(ops().empty());
  EXPECT_FALSE(m.InterstitialReady());
  EXPECT_FALSE(m.isRewardedReady());
  // With ads off these calls must stop inside the manager. The 6 s run afterwards is longer than
  // the 5 s retry, so a retry set up by one of them would show in the records.
  m.ShowRewarded();
  m.ShowInterstitial();
  m.RequestBanner();
  run(6);
  EXPECT_TRUE(ops().empty());
}

}  // namespace
