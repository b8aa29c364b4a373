// Haptics through the vibration plug-in's stand-in: initialisation by API level, the
// merge window (waits, merging, caps) and the exact plug-in calls.
#include "kit/vibration_manager.h"

#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/platform/java_bridge.h"
#include "kit/vibrations.h"

using engine::JavaBridge;
using kit::VibrationManager;
using kit::Vibrations;
using kit::VibrationType;

namespace {

// Exercises the static VibrationManager with Java calls answered and recorded by JavaBridge.
// Vibrate merges a request into QueuedVibration, and a routine plays the result once 50 ms, plus
// what remains of a running buzz, have passed; ForceVibrate plays at once. The fixture sets up the
// bridge before a test calls Init, then observes from two sides: onVibrate gives the waveforms
// with their times, and the recorded calls show what reached the plug-in.
constexpr const char* kPlugin = "com.wexa.tremora.VibrationManager";

// Has no behaviour; it is the live component Init asks for, and destroying its object ends a
// pending window.
struct Host : engine::Component {};

// Frames of 1 ms, so waits are seen to the millisecond.
engine::EngineConfig millisecondFrames() {
  engine::EngineConfig c;
  c.frameStep = 0.001;
  return c;
}

class VibrationTest : public ::testing::Test {
 protected:
  // The SDK level and the application context must be in place before Init, which picks the
  // plug-in's init method by the level and passes the context on.
  explicit VibrationTest(int sdkLevel = 30) {
    JavaBridge::setStatic("android.os.Build$VERSION", "SDK_INT", sdkLevel);
    JavaBridge::setAnswer("android.app.Activity", "getApplicationContext", context);
    VibrationManager::onVibrate += [this](const std::vector<std::int64_t>& p, const std::vector<std::int32_t>& a) {
      plays.push_back({p, a, now()});
    };
  }

  struct Play {
    std::vector<std::int64_t> pattern;
    std::vector<std::int32_t> amplitude;
    double at;  // seconds
  };

  static double now() { return engine::Time::realtimeSinceStartup(); }
  // The plug-in calls, as the bridge describes them.
  static std::vector<std::string> pluginCalls() {
    std::vector<std::string> out;
    // Cuts the class name and the one separator after it, leaving text such as "Stop()".
    for (const auto& c : JavaBridge::calls())
      if (c.className == kPlugin) out.push_back(c.describe().substr(std::string(kPlugin).size() + 1));
    return out;
  }
  // Frames are 1 ms long, so the frame count equals the milliseconds.
  void runMs(int ms) { engine.runFrames(ms); }

  // Declaration order matters here: the engine comes before the objects created in it, and context
  // before the text built from its id.
  engine::Engine engine{millisecondFrames()};
  engine::JavaObject context = engine::JavaObject::make("android.content.Context");
  const std::string contextText = "android.content.Context#" + std::to_string(context.id());
  engine::GameObject& hostObject = engine::createGameObject("host");
  Host& host = hostObject.addComponent<Host>();
  std::vector<Play> plays;
};

class OldDeviceVibrationTest : public VibrationTest {
 protected:
  // Android brought in amplitude control with API 26, so 25 is the last level without it.
  OldDeviceVibrationTest() : VibrationTest(25) {}
};

TEST_F(VibrationTest, InitBindsThePluginWithAmplitudeOnce) {
  VibrationManager::Init(host);
  VibrationManager::Init(host);
  EXPECT_TRUE(VibrationManager::IsInitialized());
  EXPECT_TRUE(VibrationManager::HapticAvailable());
  const auto& calls = JavaBridge::calls();
  // Two calls in total, fetching the context and binding, show that the second Init did nothing.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "getApplicationContext");
  EXPECT_EQ(engine::javaAs<engine::JavaObject>(calls[1].args.at(0)), context);
  EXPECT_EQ(pluginCalls(), std::vector<std::string>{"InitWithAmplitude(" + contextText + ")"});
}

TEST_F(OldDeviceVibrationTest, OldDeviceGetsNoQueueAndForcedTimingsOnly) {
  VibrationManager::Init(host);
  EXPECT_FALSE(VibrationManager::HapticAvailable());
  // The queued request must come to nothing even after 200 ms, well past a normal window; the
  // forced one below goes out with timings but no amplitudes.
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  runMs(200);
  VibrationManager::ForceVibrate(Vibrations::Success);
  EXPECT_EQ(pluginCalls(), (std::vector<std::string>{"Init(" + contextText + ")", "Vibrate([0, 20, 20, 80], -1)"}));
}

TEST_F(VibrationTest, NothingBeforeInitOrAfterDeactivate) {
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  VibrationManager::ForceVibrate(Vibrations::HeavyImpact);
  // Without an earlier Init, Deactivate must not send Stop either, as the empty call list shows.
  VibrationManager::Deactivate();
  runMs(200);
  EXPECT_TRUE(JavaBridge::calls().empty());

  VibrationManager::Init(host);
  VibrationManager::Vibrate(Vibrations::MediumImpact);  // its window is dropped with the plug-in
  VibrationManager::Deactivate();
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  VibrationManager::ForceVibrate(Vibrations::HeavyImpact);
  runMs(200);
  // A single Stop and no Vibrate: Deactivate dropped the window opened just before it, and both
  // requests after it were ignored.
  EXPECT_EQ(pluginCalls(), (std::vector<std::string>{"InitWithAmplitude(" + contextText + ")", "Stop()"}));
  EXPECT_TRUE(plays.empty());

  VibrationManager::Init(host);  // initialises again
  VibrationManager::ForceVibrate(Vibrations::HeavyImpact);
  EXPECT_EQ(pluginCalls().back(), "Vibrate([0, 80], [0, 255], -1)");
}

TEST_F(VibrationTest, BridgeErrorsReachTheCallerAndLeaveItUninitialised) {
  JavaBridge::setHandler(kPlugin, "InitWithAmplitude", [](const engine::JavaCall&, const engine::JavaObject&) -> engine::JavaValue {
    throw std::runtime_error("no plug-in");
  });
  // The exception passes through Init, and the manager must not count as initialised afterwards,
  // so the forced vibration below plays nothing.
  EXPECT_THROW(VibrationManager::Init(host), std::runtime_error);
  EXPECT_FALSE(VibrationManager::IsInitialized());
  VibrationManager::ForceVibrate(Vibrations::HeavyImpact);
  EXPECT_TRUE(plays.empty());
}

TEST_F(VibrationTest, SameFramePopsMergeIntoOnePlayFiftyMsLater) {
  VibrationManager::Init(host);
  const double start = now();
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  // One frame short of the 50 ms window nothing may have played; two more frames carry it past the
  // end.
  runMs(49);
  EXPECT_TRUE(plays.empty());
  runMs(2);
  ASSERT_EQ(plays.size(), 1u);
  // The tolerance allows one 1 ms frame of lateness plus half a millisecond for rounding.
  EXPECT_NEAR(plays[0].at - start, 0.050, 0.0015);
  // The second pop adds a tenth of itself to the queued one: 40 + 4 = 44 ms and 120 + 12 = 132.
  EXPECT_EQ(pluginCalls().back(), "Vibrate([0, 44], [0, 132], -1)");
  // Playing empties the queue and clears the routine handle, so the next request starts a fresh
  // window.
  EXPECT_EQ(VibrationManager::QueuedVibration.Pattern, (std::vector<std::int64_t>{0, 0}));
  EXPECT_EQ(VibrationManager::QueuedVibration.TotalDuration, 0.0f);
  EXPECT_FALSE(VibrationManager::LateVibrationRoutine);
}

TEST_F(VibrationTest, WorkedBurstAndTheNextWindowWaitsForTheBuzzToEnd) {
  VibrationManager::Init(host);
  const double start = now();
  // Requests at 0, 10 and 20 ms share the window opened by the first. Later ones don't extend it:
  // the play still comes at 50 ms.
  for (int i = 0; i < 3; ++i) {
    VibrationManager::Vibrate(Vibrations::MediumImpact);
    runMs(10);
  }
  runMs(25);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].pattern, (std::vector<std::int64_t>{0, 48}));
  // Additions are a tenth of the request, not of the running total: 120 + 12 + 12 = 144, where
  // compounding would give 145.
  EXPECT_EQ(plays[0].amplitude, (std::vector<std::int32_t>{0, 144}));
  EXPECT_NEAR(plays[0].at - start, 0.050, 0.0015);
  EXPECT_NEAR(VibrationManager::LastVibrationDuration, 0.048f, 1e-6f);

  // A pop during that 48 ms buzz waits for the rest of it, plus 50 ms.
  runMs(10);
  const double request = now();
  // The play came at about 50 ms and lasts until 98; with the request at about 65 ms, some 33 ms
  // remain and the next play is due about 83 ms after it.
  const double rest = plays[0].at + 0.048 - request;
  ASSERT_GT(rest, 0.01);
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  runMs(100);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NEAR(plays[1].at - request, rest + 0.050, 0.0015);
  // Back to the plain 40 ms, as nothing of the played burst is merged into the new window.
  EXPECT_EQ(plays[1].pattern, (std::vector<std::int64_t>{0, 40}));
}

TEST_F(VibrationTest, RequestTenMsIntoAForcedVibrationWaitsThirtyPlusFifty) {
  VibrationManager::Init(host);
  VibrationManager::ForceVibrate(Vibrations::MediumImpact);
  EXPECT_EQ(pluginCalls().back(), "Vibrate([0, 40], [0, 120], -1)");
  runMs(10);
  const double request = now();
  VibrationManager::Vibrate(Vibrations::LightImpact);
  runMs(100);
  ASSERT_EQ(plays.size(), 2u);
  // The forced buzz lasts 40 ms and 10 have passed: 30 + 50 = 80 ms.
  EXPECT_NEAR(plays[1].at - request, 0.080, 0.0015);
}

TEST_F(VibrationTest, ForcedVibrationLeavesAnOpenWindowAlone) {
  VibrationManager::Init(host);
  const double start = now();
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  // Plays at once and becomes plays[0]. Its 80 ms buzz outlasts the open window, yet the queued
  // pop still comes at 50 ms and isn't merged with it.
  VibrationManager::ForceVibrate(Vibrations::HeavyImpact);
  runMs(60);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].pattern, (std::vector<std::int64_t>{0, 40}));
  EXPECT_NEAR(plays[1].at - start, 0.050, 0.0015);  // the wait it computed when it opened
}

TEST_F(VibrationTest, MergingLongerAndShorterWaveforms) {
  VibrationManager::Init(host);
  VibrationManager::Vibrate(Vibrations::Success);
  // A reference to the live queue, so the checks after the second Vibrate see the merged state.
  const VibrationType& q = VibrationManager::QueuedVibration;
  EXPECT_EQ(q.Pattern, (std::vector<std::int64_t>{0, 20, 20, 80}));
  EXPECT_EQ(q.Amplitude, (std::vector<std::int32_t>{0, 40, 0, 255}));
  EXPECT_FLOAT_EQ(q.TotalDuration, 0.12f);
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  // Only the first buzz overlaps the shorter request: 20 + 4 = 24 ms at 40 + 12 = 52. The rest
  // stays, and the total grows from 120 to 124 ms.
  EXPECT_EQ(q.Pattern, (std::vector<std::int64_t>{0, 24, 20, 80}));
  EXPECT_EQ(q.Amplitude, (std::vector<std::int32_t>{0, 52, 0, 255}));
  EXPECT_FLOAT_EQ(q.TotalDuration, 0.124f);
  // The named waveforms are untouched.
  EXPECT_EQ(Vibrations::Success.Pattern, (std::vector<std::int64_t>{0, 20, 20, 80}));
  EXPECT_EQ(Vibrations::MediumImpact.Amplitude, (std::vector<std::int32_t>{0, 120}));
}

TEST_F(VibrationTest, LongerRequestAddsCappedHeadAndKeepsItsTail) {
  VibrationManager::Init(host);
  VibrationManager::Vibrate(Vibrations::HeavyImpact);
  VibrationManager::Vibrate(Vibrations::Failure);  // rate 1
  const VibrationType& q = VibrationManager::QueuedVibration;
  // The first buzz is already at the caps of 80 ms and 255, so it can't grow; the segments beyond
  // the queued pattern are taken over at full size. Their sum is 280 ms.
  EXPECT_EQ(q.Pattern, (std::vector<std::int64_t>{0, 80, 20, 40, 20, 80, 20, 20}));
  EXPECT_EQ(q.Amplitude, (std::vector<std::int32_t>{0, 255, 0, 120, 0, 255, 0, 40}));
  EXPECT_FLOAT_EQ(q.TotalDuration, 0.28f);
}

TEST_F(VibrationTest, BurstsGrowToTheCaps) {
  VibrationManager::Init(host);
  // Requests merged in one window -> segment (ms) and amplitude.
  const std::tuple<int, std::int64_t, std::int32_t> expected[] = {
      {1, 40, 120}, {2, 44, 132}, {10, 76, 228}, {11, 80, 240}, {12, 80, 252}, {13, 80, 255}, {40, 80, 255}};
  int merged = 0;
  // The count carries over from case to case and no frame runs in between, so all 40 requests fall
  // into one window. Ten give 40 + 9 × 4 = 76 ms and 120 + 9 × 12 = 228. The length reaches its
  // cap at 11 requests; the amplitude does at 13, where 264 is cut to 255.
  for (auto [count, ms, amplitude] : expected) {
    while (merged < count) {
      VibrationManager::Vibrate(Vibrations::MediumImpact);
      ++merged;
    }
    SCOPED_TRACE(count);
    EXPECT_EQ(VibrationManager::QueuedVibration.Pattern, (std::vector<std::int64_t>{0, ms}));
    EXPECT_EQ(VibrationManager::QueuedVibration.Amplitude, (std::vector<std::int32_t>{0, amplitude}));
  }
  runMs(60);
  EXPECT_EQ(pluginCalls(), (std::vector<std::string>{"InitWithAmplitude(" + contextText + ")",
                                                     "Vibrate([0, 80], [0, 255], -1)"}));
}

TEST_F(VibrationTest, LostHostDropsItsWindowAndALaterInitTakesTheNewHost) {
  VibrationManager::Init(host);
  VibrationManager::Vibrate(Vibrations::HeavyImpact);
  // The window ends with its host: the queued HeavyImpact never plays, though the plug-in stays
  // bound.
  engine::destroy(hostObject);
  runMs(100);
  EXPECT_TRUE(plays.empty());
  VibrationManager::Vibrate(Vibrations::MediumImpact);  // no live host: nothing
  runMs(100);
  EXPECT_TRUE(plays.empty());

  Host& next = engine::createGameObject("next host").addComponent<Host>();
  // Init accepts the new host while still bound, so it replaces the host without a second
  // InitWithAmplitude; the two recorded calls are the binding and this one play.
  VibrationManager::Init(next);
  VibrationManager::Vibrate(Vibrations::MediumImpact);
  runMs(60);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].pattern, (std::vector<std::int64_t>{0, 40}));  // nothing left of the lost window
  EXPECT_EQ(pluginCalls().front(), "InitWithAmplitude(" + contextText + ")");
  EXPECT_EQ(pluginCalls().size(), 2u);  // bound once
}

}  // namespace
