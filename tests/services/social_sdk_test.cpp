// The social SDK's start-up: initialisation and one app activation per launch, the copy
// of a later scene, a failed initialisation, and the game's time while the SDK's
// interface hides the game.
#include "services/social_sdk.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/core/scene.h"
#include "engine/loop/time.h"
#include "kit/moves.h"
#include "services/simulated/simulated_social_sdk.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using letterloft::SimulatedSocialSdk;
using letterloft::SocialSDK;
using Names = std::vector<std::string>;

class SocialSdkTest : public ServicesTest {
 protected:
  // Subscribes before a test wakes the component, since "init" is reported while it wakes and
  // would otherwise be missed.
  SocialSdkTest() {
    SimulatedSocialSdk::onOperation += [this](const std::string& op) { ops.push_back(op); };
  }

  // The component wakes inside addComponent, so what it does on waking can be checked as soon as
  // this returns, without a frame.
  static SocialSDK& wake() {
    return engine::createGameObject("SocialSDK").addComponent<SocialSDK>();
  }

  Names ops;
};

// Counts frames of scaled time.
class ScaledClock final : public engine::Component {
 public:
  // Seconds of scaled time counted so far, in steps of 0.125; it stands still while the time scale
  // is 0.
  float waited = 0;

 protected:
  void start() override { startRoutine(tick()); }

 private:
  engine::Routine tick() {
    for (;;) {
      co_await engine::WaitForSeconds{0.125f};
      waited += 0.125f;
    }
  }
};

TEST_F(SocialSdkTest, TheFirstCopyInitialisesThenReportsTheLaunch) {
  SimulatedSocialSdk::setInitLatency(0.25);
  SocialSDK& sdk = wake();
  EXPECT_EQ(SocialSDK::instance, &sdk);
  EXPECT_TRUE(SimulatedSocialSdk::initPending());
  // The latency of 0.25 s is two frames of 1/8 s: the first frame ends with the SDK still pending,
  // the second completes it and reports the launch.
  engine.frame();
  EXPECT_EQ(SimulatedSocialSdk::activations(), 0) << "not before the latency";
  engine.frame();
  EXPECT_TRUE(SimulatedSocialSdk::instance().IsInitialized());
  EXPECT_EQ(SimulatedSocialSdk::activations(), 1);
  EXPECT_EQ(ops, (Names{"init", "initialized", "activateApp"}));
}

TEST_F(SocialSdkTest, TheFirstCopySurvivesASceneLoad) {
  engine::SceneManager::registerScene("Empty", [] {});
  SocialSDK& sdk = wake();
  engine::SceneManager::LoadScene("Empty");
  // The frames let the scene change take place and leave time for objects of the old scene to go.
  engine.runFrames(2);
  EXPECT_EQ(SocialSDK::instance, &sdk);
  EXPECT_NE(engine::findObject("SocialSDK"), nullptr);
}

TEST_F(SocialSdkTest, ALaterCopyReportsOneMoreLaunchAndRemovesItself) {
  SocialSDK& first = wake();
  engine.runFor(0.5);
  ASSERT_EQ(SimulatedSocialSdk::activations(), 1);
  SocialSDK& second = wake();
  // The plain reference to the second copy is of no use once its object is gone. The Ref is taken
  // while the object lives and tests false after it has been destroyed.
  const engine::Ref<engine::GameObject> secondObject(second.gameObject());
  EXPECT_EQ(SimulatedSocialSdk::activations(), 2) << "while it wakes";
  EXPECT_EQ(SimulatedSocialSdk::initCalls(), 1) << "the SDK is not started twice";
  engine.frame();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SocialSDK::instance, &first);
}

TEST_F(SocialSdkTest, AFailedInitialisationIsLoggedAndReportsNothing) {
  SimulatedSocialSdk::setInitSucceeds(false);
  wake();
  // Half a second is given for the result to arrive, so the zero activations below come from the
  // failure and not from checking too early.
  engine.runFor(0.5);
  EXPECT_FALSE(SimulatedSocialSdk::instance().IsInitialized());
  EXPECT_EQ(SimulatedSocialSdk::activations(), 0);
  EXPECT_TRUE(log.contains("Failed to initialize the social SDK"));
}

TEST_F(SocialSdkTest, WhileTheSdkHidesTheGameScaledTimeStandsStillAndTweensGoOn) {
  // Moves has to exist before the delayed call further down, which reaches it through its static
  // instance.
  engine::createGameObject("hosts").addComponent<kit::Moves>();
  auto& clock = engine::createGameObject("Clock").addComponent<ScaledClock>();
  wake();
  engine.runFor(0.5);
  // Taken just before hiding, as the baseline for both checks: equal while hidden, greater after
  // the game is shown again.
  const float before = clock.waited;
  bool delayedCallRan = false;

  SimulatedSocialSdk::simulateHide();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  // The delay is 0.25 s and the run 1 s, so the call has ample time to run although the time scale
  // is 0.
  kit::Moves::instance->executeWithDelay([&] { delayedCallRan = true; }, 0.25f);
  engine.runFor(1.0);
  EXPECT_FLOAT_EQ(clock.waited, before) << "scaled waits stand still";
  EXPECT_TRUE(delayedCallRan) << "the real-time clock goes on";

  SimulatedSocialSdk::simulateShow();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  engine.runFor(0.5);
  EXPECT_GT(clock.waited, before);
  EXPECT_EQ(ops, (Names{"init", "initialized", "activateApp", "hide", "show"}));
}

TEST_F(SocialSdkTest, SimulationSettingsAreCheckedAndNamed) {
  SimulatedSocialSdk::applySimulationSetting("init_latency=0.5");
  SimulatedSocialSdk::applySimulationSetting("init_result=fail");
  wake();
  // With a latency of 0.5 s, start-up is still pending at 0.375 s. It is over by 0.625 s, and the
  // "fail" setting leaves the SDK uninitialised.
  engine.runFor(0.375);
  EXPECT_TRUE(SimulatedSocialSdk::initPending());
  engine.runFor(0.25);
  EXPECT_FALSE(SimulatedSocialSdk::instance().IsInitialized());
  // Covers a missing value, an empty one, a negative number, text in place of a number, an unknown
  // result and an unknown setting. The error has to contain the option as given, so that the user
  // can find it.
  for (const char* bad : {"init_latency", "init_latency=-1", "init_latency=soon",
                          "init_latency=", "init_result=maybe", "colour=red"}) {
    try {
      SimulatedSocialSdk::applySimulationSetting(bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace services_test
