// The on-screen run in the background: no frame, no sound, and a frame clock that stands
// still, so the game (its real-time tweens included) goes on exactly where it was. Driven
// as the screen runner drives it, one loop turn at a time, on a fake wall clock.
#include "app/background_pause.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/pausable_clock.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/loop/time.h"
#include "kit/move.h"
#include "kit/moves.h"

using letterloft::BackgroundPause;
using letterloft::PausableClock;

namespace {

constexpr double kTurn = 1.0 / 60.0;

TEST(PausableClockTest, PausedStretchesDoNotCount) {
  engine::FakeClock wall;
  wall.set(100);  // the clock counts from its making, not from the source's zero
  PausableClock clock(wall);
  EXPECT_EQ(clock.now(), 0);
  wall.advance(2);
  clock.resume();  // not paused: nothing happens
  EXPECT_DOUBLE_EQ(clock.now(), 2);
  clock.pause();
  wall.advance(50);
  clock.pause();  // again: the pause still began at 2 s
  EXPECT_DOUBLE_EQ(clock.now(), 2);
  EXPECT_DOUBLE_EQ(clock.pausedSeconds(), 50);
  clock.resume();
  wall.advance(1);
  EXPECT_DOUBLE_EQ(clock.now(), 3);
  clock.pause();
  wall.advance(7);
  clock.resume();
  EXPECT_DOUBLE_EQ(clock.now(), 3);
  EXPECT_DOUBLE_EQ(clock.pausedSeconds(), 57);
  EXPECT_FALSE(clock.paused());
}

// A process stopped (SIGSTOP) for 30 s and continued: the frame after the stop counts at
// most half a second of it, so the stop is not play; ordinary frames and a background
// pause in between are untouched.
TEST(PausableClockTest, AStalledFrameCountsAtMostTheGap) {
  engine::FakeClock wall;
  PausableClock clock(wall);
  clock.skipStall(0.5);
  for (int i = 0; i < 60; ++i) {
    wall.advance(kTurn);
    clock.skipStall(0.5);
  }
  EXPECT_NEAR(clock.now(), 1.0, 1e-9);
  wall.advance(30);  // stopped, then continued
  clock.skipStall(0.5);
  EXPECT_NEAR(clock.now(), 1.5, 1e-9);
  wall.advance(kTurn);
  clock.skipStall(0.5);
  EXPECT_NEAR(clock.now(), 1.5 + kTurn, 1e-9);
  clock.pause();  // the background: not a stall
  wall.advance(100);
  clock.resume();
  clock.skipStall(0.5);
  EXPECT_NEAR(clock.now(), 1.5 + kTurn, 1e-9);
  EXPECT_NEAR(clock.pausedSeconds(), 29.5 + 100, 1e-9);
}

class BackgroundPauseTest : public ::testing::Test {
 protected:
  BackgroundPauseTest() {
    engine::Debug::setEcho(false);
    engine::EngineConfig cfg;
    cfg.headless = false;  // the on-screen frame loop, measuring its clock (no renderer)
    cfg.clock = &clock;
    _engine = std::make_unique<engine::Engine>(cfg);
    engine::createGameObject("hosts").addComponent<kit::Moves>();
  }
  ~BackgroundPauseTest() override {
    _engine.reset();
    engine::Debug::setEcho(true);
  }

  // One turn of the screen runner's loop: a 60th of a second of wall time, then a frame
  // unless the window is in the background.
  void turns(int count, bool foreground) {
    for (int i = 0; i < count; ++i) {
      wall.advance(kTurn);
      if (background.update(foreground)) _engine->frame();
    }
  }

  engine::FakeClock wall;
  PausableClock clock{wall};
  int soundPauses = 0, soundResumes = 0;
  BackgroundPause background{clock, {[this] { ++soundPauses; }, [this] { ++soundResumes; }}};
  std::unique_ptr<engine::Engine> _engine;
};

TEST_F(BackgroundPauseTest, TenMinutesInTheBackgroundLeaveNoTraceInTheGame) {
  auto& target = engine::createGameObject("target");
  auto tween = kit::Move::create(target);
  tween->moveType = kit::MoveType::WORLD;
  tween->obj.endPosition = {12, 0, 0};
  tween->animTime = 2;  // real seconds: 0.1 world units a frame
  bool finished = false;
  tween->callback = [&finished] { finished = true; };
  turns(1, true);
  tween->run();
  turns(30, true);

  const long long frames = _engine->frameCount();
  const double realtime = engine::Time::realtimeSinceStartup();
  const double unscaled = engine::Time::unscaledTime();
  const float x = target.transform().position().x;
  ASSERT_GT(x, 1.0f);
  ASSERT_LT(x, 11.0f);

  turns(36000, false);
  EXPECT_EQ(_engine->frameCount(), frames) << "no frame runs in the background";
  EXPECT_EQ(soundPauses, 1);
  EXPECT_EQ(soundResumes, 0);
  // The clock stands still from the first background turn's tick on.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), realtime + kTurn, 1e-9);

  turns(1, true);
  EXPECT_EQ(soundResumes, 1);
  EXPECT_EQ(_engine->frameCount(), frames + 1);
  // The frame after the pause lasts the loop turn before it, not the ten minutes.
  EXPECT_NEAR(engine::Time::unscaledDeltaTime(), kTurn, 1e-6);
  EXPECT_NEAR(engine::Time::unscaledTime() - unscaled, kTurn, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - realtime, kTurn, 1e-6);
  EXPECT_NEAR(target.transform().position().x - x, 0.1f, 1e-3f) << "the tween goes on";
  EXPECT_FALSE(finished);
  turns(120, true);
  EXPECT_TRUE(finished);
  EXPECT_FLOAT_EQ(target.transform().position().x, 12.0f);
}

TEST_F(BackgroundPauseTest, EveryTripToTheBackgroundPausesTheSoundOnce) {
  turns(5, true);
  turns(3, false);
  turns(2, true);
  turns(4, false);
  EXPECT_EQ(soundPauses, 2);
  EXPECT_EQ(soundResumes, 1);
  EXPECT_TRUE(background.paused());
  EXPECT_EQ(_engine->frameCount(), 7);
  // The ticks of turns 1-6, 10 and 11 count: a pause begins after its first turn's tick
  // and ends after the tick of the turn that brings the window back.
  EXPECT_NEAR(clock.now(), 8 * kTurn, 1e-9);
  EXPECT_NEAR(clock.pausedSeconds(), 6 * kTurn, 1e-9);
}

}  // namespace
