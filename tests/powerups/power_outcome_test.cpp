// Powers belong to the game in play: once a game is decided (its last word, a loss) no
// power is announced, granted or run; a running announcement ends without its power at a
// win or a loss and gives back touch, time scale and its panel; the meter keeps its count
// for the next game, which starts at time scale 1.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "power_scene.h"

namespace powerups_test {
namespace {

using letterloft::GameManager;
using letterloft::TouchController;

// What is running when the game is decided.
enum class Moment {
  LastWordFillsMeter,   // the level's last word pops the balloon that fills the meter
  LastWordGrants,       // the level's last word is of one colour (the free power)
  FirstAnnouncement,    // the first announcement of the colour, paused for resume
  Announcement,         // an announcement sliding (its flag set: no pause)
  SlowDownRunning,      // purple's slow-down, 3 s in
};
enum class Outcome { Win, Loss };

struct OutcomeCase {
  const char* name;
  Moment moment;
  Outcome outcome;
  BallonColor color;
  std::vector<std::string> seen;    // power events by the time the next game starts
  std::vector<std::string> unseen;  // power events that must not come
  float meterAtNextGame;            // the meter's count when the next game starts
};

class PowerOutcomeTest : public PowerScene, public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  // Brings the game to the case's moment, then decides it.
  void reach(const OutcomeCase& c) {
    PowerUp& m = meterOf(c.color);
    switch (c.moment) {
      case Moment::LastWordFillsMeter:
        GameManager::Game->foundWords = 2;
        m.setAmount(m.max - 1);
        // Mixed colours (no free power); the completing K is of the meter's colour.
        spell(U"AŞK", {other(c.color), other(other(c.color)), c.color});
        return;  // the last word decided the game; the win follows by itself
      case Moment::LastWordGrants:
        GameManager::Game->foundWords = 2;
        m.setAmount(5);
        spell(U"AŞK", {c.color, c.color, other(c.color)});
        return;
      case Moment::FirstAnnouncement:
        clearTutorialFlags();
        fillUp(c.color);
        run(1.5);
        ASSERT_TRUE(PowerUpController::resumeWaiting());
        break;
      case Moment::Announcement:
        fillUp(c.color);
        run(1.0);
        ASSERT_TRUE(powers->announcing());
        break;
      case Moment::SlowDownRunning:
        fillUp(c.color);
        runUntil(colorName(c.color) + " activated");
        run(3);
        ASSERT_TRUE(powers->slowing());
        break;
    }
    if (c.outcome == Outcome::Win)
      session->gameWin();
    else
      session->gameOver();
  }

  static BallonColor other(BallonColor c) {
    return c == BallonColor::Blue ? BallonColor::Red : static_cast<BallonColor>(static_cast<int>(c) + 1);
  }
};

TEST_P(PowerOutcomeTest, NoPowerOutlivesItsGame) {
  const OutcomeCase& c = GetParam();
  buildPowers();
  startGame();
  run(0.5);
  reach(c);
  if (HasFatalFailure()) return;
  run(3);  // past the win (1.3 s after the last word) and any slide that would have ended
  EXPECT_FALSE(powers->announcing());
  EXPECT_FALSE(powers->slowing());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(TouchController::TouchEnabled);
  EXPECT_TRUE(!panelOf(c.color).activeSelf() || panelX(c.color) == PowerUpController::SlideTo)
      << "the panel is gone";
  EXPECT_FLOAT_EQ(resume->transform().localScale().x, 0) << "the resume button is gone";
  EXPECT_FALSE(GameManager::IsPlaying);

  startGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(meterOf(c.color).amount(), c.meterAtNextGame);
  EXPECT_FLOAT_EQ(stored(c.color), c.meterAtNextGame);
  run(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "nothing of the last game runs on";
  for (const std::string& op : c.seen) EXPECT_TRUE(saw(op)) << op;
  for (const std::string& op : c.unseen) EXPECT_FALSE(saw(op)) << op;

  // A full meter's count carried over announces at the next pop of its colour.
  if (c.meterAtNextGame >= meterOf(c.color).max) {
    ops.clear();
    pop(c.color);
    EXPECT_TRUE(saw(colorName(c.color) + " announced"));
  }
}

using C = BallonColor;
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PowerOutcomeTest,
    ::testing::Values(
        OutcomeCase{"LastWordFillsTheMeter", Moment::LastWordFillsMeter, Outcome::Win, C::Red,
                    {"Red ready"}, {"Red announced", "Red activated"}, 10},
        OutcomeCase{"LastWordOfOneColour", Moment::LastWordGrants, Outcome::Win, C::Blue,
                    {}, {"Blue announced", "Blue activated"}, 7},  // 5 and its two pops
        OutcomeCase{"FirstAnnouncementAtTheWin", Moment::FirstAnnouncement, Outcome::Win, C::Blue,
                    {"Blue announced", "Blue dropped"}, {"Blue activated"}, 14},
        OutcomeCase{"PurpleAnnouncedAtTheWin", Moment::Announcement, Outcome::Win, C::Purple,
                    {"Purple announced", "Purple dropped"}, {"Purple activated"}, 10},
        OutcomeCase{"PurpleRunningAtTheWin", Moment::SlowDownRunning, Outcome::Win, C::Purple,
                    {"Purple activated", "Purple cancelled"}, {"Purple dropped", "Purple ended"}, 0},
        OutcomeCase{"FirstAnnouncementAtALoss", Moment::FirstAnnouncement, Outcome::Loss, C::Red,
                    {"Red announced", "Red dropped"}, {"Red activated"}, 10},
        OutcomeCase{"OrangeAnnouncedAtALoss", Moment::Announcement, Outcome::Loss, C::Orange,
                    {"Orange announced", "Orange dropped"}, {"Orange activated"}, 10},
        OutcomeCase{"PurpleAnnouncedAtALoss", Moment::Announcement, Outcome::Loss, C::Purple,
                    {"Purple announced", "Purple dropped"}, {"Purple activated"}, 10},
        OutcomeCase{"PurpleRunningAtALoss", Moment::SlowDownRunning, Outcome::Loss, C::Purple,
                    {"Purple activated", "Purple cancelled"}, {"Purple dropped", "Purple ended"}, 0}),
    [](const auto& info) { return info.param.name; });

// The last word can come during an announcement through the skip button: the slide runs on
// over the decided game, and its end runs no power and starts no generation.
TEST_F(PowerScene, ASlideThatEndsAfterTheLastWordRunsNoPower) {
  buildPowers();
  startGame();
  run(0.5);
  GameManager::Game->foundWords = 2;
  fillUp(BallonColor::Red);
  run(1.0);
  session->sectionCompleted();  // the last word, as the skip button completes it
  run(1.1);                     // the slide has ended; the win is 0.2 s away
  EXPECT_EQ(std::count(log.begin(), log.end(), "onGameWin"), 0);
  EXPECT_TRUE(saw("Red dropped"));
  EXPECT_FALSE(saw("Red activated"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(TouchController::TouchEnabled);
  EXPECT_FALSE(generating());
  EXPECT_FLOAT_EQ(meterOf(BallonColor::Red).amount(), 10);
}

}  // namespace
}  // namespace powerups_test
