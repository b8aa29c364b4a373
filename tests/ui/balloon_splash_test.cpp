// Animation states played by name, and the game-over screens' balloon splash: played on
// the hidden screen it starts when the screen shows, the balloons fly out and vanish in
// about a second of real time, and it draws nothing from the game's random generator.
#include "ui/balloon_splash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/random.h"
#include "engine/loop/time.h"
#include "screen_fixture.h"
#include "ui/animation_controller.h"

namespace ui_test {
namespace {

using letterloft::AnimationController;
using letterloft::BalloonSplash;

// Builds a hidden game-over screen with four balloons and registers their splash under the name
// that the tests play. Balloon i waits 0.05 s times i, so balloon 3 sets off after 0.15 s.
class SplashTest : public ScreenTest {
 protected:
  SplashTest() {
    use({1080, 1920});
    build([&] {
      screen = &engine::createRectObject("GameOver", &panel->transform());
      screen->setActive(false);
      controller = &screen->addComponent<AnimationController>();
      auto& container = engine::createRectObject("BalloonSplash", &screen->transform());
      splash = &container.addComponent<BalloonSplash>();
      for (int i = 0; i < 4; ++i) {
        auto& b = engine::createRectObject("b" + std::to_string(i), &container.transform());
        b.addComponent<engine::CanvasGroup>();
        b.addComponent<engine::Image>();
        b.setActive(false);
        // Quarter turns: 1.5708 is about half of pi, so the balloons head right, up, left and
        // down.
        const float a = 1.5708f * i;
        splash->pieces.push_back({&b, {std::cos(a), std::sin(a)}, 400, 0.05f * i, 1});
      }
      controller->addState("BalloonSplash", splash->state());
    });
    engine.frame();
  }
  // Measured from the splash's origin, so it grows as a balloon flies out, whichever way it heads.
  [[nodiscard]] float distanceOf(int i) const {
    const engine::Vec2 p = splash->pieces[i].balloon->rectTransform()->anchoredPosition();
    return (p - splash->origin).magnitude();
  }
  engine::GameObject* screen = nullptr;
  AnimationController* controller = nullptr;
  BalloonSplash* splash = nullptr;
};

// Play on the hidden screen records the state and tells the listeners at once, but isPlaying()
// stays false until the screen is active.
TEST_F(SplashTest, PlayedWhileHiddenItStartsWhenTheScreenShows) {
  std::vector<std::string> heard;
  AnimationController::onStatePlayed.add(
      [&](const AnimationController&, const std::string& s) { heard.push_back(s); });
  controller->Play("BalloonSplash");
  EXPECT_EQ(controller->lastState(), "BalloonSplash");
  EXPECT_EQ(heard, (std::vector<std::string>{"BalloonSplash"}));
  EXPECT_FALSE(controller->isPlaying());
  screen->setActive(true);
  EXPECT_TRUE(controller->isPlaying());
  engine.frame();
  EXPECT_TRUE(splash->pieces[0].balloon->activeSelf()) << "the first balloon is out";
  EXPECT_FALSE(splash->pieces[3].balloon->activeSelf()) << "a later one waits for its delay";
}

TEST_F(SplashTest, BalloonsFlyOutAndAreGoneAfterAboutASecond) {
  screen->setActive(true);
  // The first number after seed 7 is noted and the seed set again. If the splash drew even once,
  // the last check would get a later number of the sequence instead.
  engine::Random::InitState(7);
  const std::uint32_t expected = engine::Random::nextU32();
  engine::Random::InitState(7);
  controller->Play("BalloonSplash");
  float last = 0;
  float lastAlpha = 1;
  for (double t = 0; t < 0.9; t += 0.1) {
    engine.runFor(0.1);
    const float d = distanceOf(0);
    EXPECT_GT(d, last) << "still flying out at " << t;
    last = d;
    const float alpha = splash->pieces[0].balloon->getComponent<engine::CanvasGroup>()->alpha;
    // Equal is allowed here, unlike for the distance, because alpha holds at 1 until the burst.
    EXPECT_LE(alpha, lastAlpha);
    lastAlpha = alpha;
  }
  EXPECT_GT(last, 300) << "most of the way across";
  EXPECT_LT(lastAlpha, 1) << "fading as it bursts";
  engine::Time::setTimeScale(0);  // a paused game does not hold the splash
  engine.runFor(0.3);
  EXPECT_FALSE(controller->isPlaying());
  for (const auto& p : splash->pieces) EXPECT_FALSE(p.balloon->activeSelf());
  // The time scale is shared state, so it is put back after the check.
  engine::Time::setTimeScale(1);
  EXPECT_EQ(engine::Random::nextU32(), expected) << "no random draws";
}

TEST_F(SplashTest, PoseSwellsInThenBurstsAndVanishes) {
  const BalloonSplash::Piece& p = splash->pieces[1];  // 0.05 s delay
  EXPECT_EQ(splash->poseAt(p, 0.01f).scale, 0) << "before its delay";
  // u is the share of the flight after the delay: 0 is 0.05 s, 0.5 is halfway from there to the
  // end, and 1 is the full duration. No frames run, as poseAt() takes the time as an argument.
  const float flight = splash->duration - p.delay;
  const auto at = [&](float u) { return splash->poseAt(p, p.delay + u * flight); };
  EXPECT_GT(at(0.14f).scale, 1.05f) << "swells past full size";
  EXPECT_FLOAT_EQ(at(0.5f).scale, 1);
  EXPECT_FLOAT_EQ(at(0.5f).alpha, 1);
  EXPECT_GT(at(0.95f).scale, 1.3f) << "bursts";
  EXPECT_LT(at(0.95f).alpha, 0.25f);
  EXPECT_EQ(splash->poseAt(p, splash->duration).alpha, 0);
}

// The screen is shown first, so isPlaying() is false because of the name and not because the
// screen is hidden. The request still counts in lastState() and playCount().
TEST_F(SplashTest, UnknownStateIsRecordedAndPlaysNothing) {
  screen->setActive(true);
  controller->Play("Nope");
  EXPECT_EQ(controller->lastState(), "Nope");
  EXPECT_EQ(controller->playCount(), 1);
  EXPECT_FALSE(controller->isPlaying());
}

}  // namespace
}  // namespace ui_test
