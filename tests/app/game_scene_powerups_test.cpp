// The power-ups as authored in the "Game" scene: the four meters in reach of a press and
// in the balloon colours, a meter's tap opening the tip, the first announcement's resume
// button and the skip button pressed by name where they show.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_runner.h"
#include "players/pointer_driver.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "field/color_controller.h"
#include "session/game_manager.h"
#include "powerups/power_up.h"
#include "powerups/power_up_controller.h"
#include "powerups/tip.h"

namespace {

using letterloft::BallonColor;
using letterloft::PointerDriver;
using letterloft::PowerUp;
using letterloft::PowerUpController;

// Drives the power-ups of a game in play, using meters directly or pressing buttons by name, and
// checks the tip, the pause and the word count that follow. The constructor steps to the Game
// scene, presses play and runs one second, so each test begins inside a started game.
class PowerUpSceneTest : public ::testing::Test {
 protected:
  PowerUpSceneTest() : _session(options(), {}, app_test::freshDir() / "data", _err) {
    // A constructor cannot use the ASSERT macros, which return from the function.
    EXPECT_TRUE(_session.ok()) << _err.str();
    while (engine().activeScene() != "Game") _session.frame();
    _session.frame();
    press("PlayButton");
    runFor(1);
  }

  // Not the first launch, the first-play guidance already seen.
  static letterloft::Options options() {
    auto o = app_test::headlessOptions(23, 1000);
    for (const char* flag : {"one_shottutorial_1", "one_shottutorial_2", "one_shottutorial_3"})
      o.prefs.push_back({flag, 1});
    return o;
  }
  engine::Engine& engine() { return _session.engine(); }
  void runFor(double seconds) { app_test::runFor(_session, seconds); }
  template <class Pred>
  bool runUntil(Pred done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no frame. Time is
    // counted in frames of 1/60 s, not in game time, so the wait still ends when the time scale is
    // 0.
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60) _session.frame();
    return done();
  }
  void press(const char* name) { app_test::press(_session, name); }
  static PowerUpController& powers() { return *PowerUpController::Instance; }
  // The map's at() throws for a colour without an entry.
  static PowerUp* meter(BallonColor color) { return powers().powers.at(color).get(); }

  std::ostringstream _err;
  letterloft::HeadlessSession _session;
};

TEST_F(PowerUpSceneTest, TheMetersShowTheBalloonColoursAndATapExplainsThem) {
  const auto colors = letterloft::ColorController::DefaultColors();
  for (PowerUp* m : {meter(BallonColor::Red), meter(BallonColor::Orange), meter(BallonColor::Purple), meter(BallonColor::Blue)}) {
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->fill->color, colors.at(m->color)) << m->gameObject().name;
    EXPECT_TRUE(m->popup) << m->gameObject().name;
  }
  press("BluePowerUp");
  runFor(0.3);
  ASSERT_NE(letterloft::Tip::Instance, nullptr);
  EXPECT_EQ(letterloft::Tip::Instance->state(), letterloft::TipState::Opened);
  // The tip takes the colour of the tapped meter.
  EXPECT_EQ(letterloft::Tip::Instance->background->color, colors.at(letterloft::BallonColor::Blue));
}

TEST_F(PowerUpSceneTest, TheFirstAnnouncementWaitsForTheResumeButton) {
  meter(BallonColor::Red)->use();
  ASSERT_TRUE(runUntil([] { return PowerUpController::resumeWaiting(); }, 2));
  // The announcement holds game time at zero until the button is pressed.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  press("PowerUpResumeButton");
  EXPECT_FALSE(PowerUpController::resumeWaiting());
  // The time scale need not be back at once; it has 1.2 s, about 72 frames, to reach exactly 1.
  EXPECT_TRUE(runUntil([] { return engine::Time::timeScale() == 1; }, 1.2));
}

TEST_F(PowerUpSceneTest, TheSkipButtonIsPressedInTheWordBar) {
  // Stored before use(), so that Orange goes on to the skip offer instead of waiting for the
  // resume button as Red does above.
  engine::Prefs::SetInt("one_shotpower_tutorialOrange", 1);
  meter(BallonColor::Orange)->use();
  ASSERT_TRUE(runUntil([] { return PowerUpController::skipOffered(); }, 3));
  // Read only once the skip is offered, so the increase of one comes from the press.
  const int found = letterloft::GameManager::Game->foundWords;
  press("SkipButton");
  EXPECT_EQ(letterloft::GameManager::Game->foundWords, found + 1);
}

}  // namespace
