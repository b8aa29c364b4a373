// The power-up meters: charging, the announcement when full, activation, the purple
// drain, the cool-down, and the stored count across games.
#include "powerups/power_up.h"

#include <gtest/gtest.h>

#include "game/game_config.h"
#include "power_scene.h"

namespace powerups_test {
namespace {

using letterloft::GameConfig;
using letterloft::GameType;

// One meter and the number of pops that fills it.
struct ChargeCase {
  BallonColor color;
  int max;
};

class ChargeTest : public PowerScene, public ::testing::WithParamInterface<ChargeCase> {};

// The meter is brought to one short of full, where nothing may be logged yet. The last pop then
// logs both entries within its own call, ready before announced, with no frame in between.
TEST_P(ChargeTest, TheLastPopOfItsColourAnnouncesThePower) {
  const auto [color, max] = GetParam();
  buildPowers();
  startGame();
  EXPECT_FLOAT_EQ(meterOf(color).max, static_cast<float>(max));
  for (BallonColor other : kColors)
    if (other != color) pops(other, 1);
  // This balloon has the meter's own colour, so its type is the only reason it is not counted.
  pop(color, BallonType::Score);
  EXPECT_FLOAT_EQ(meterOf(color).amount(), 0) << "other colours and score balloons do not count";
  // For a meter of 10 this leaves a fill of 9 / 10 = 0.9, for blue 13 / 14.
  pops(color, max - 1);
  EXPECT_TRUE(ops.empty());
  EXPECT_FLOAT_EQ(fillOf(color), static_cast<float>(max - 1) / static_cast<float>(max));
  EXPECT_FLOAT_EQ(stored(color), static_cast<float>(max - 1)) << "stored after every pop";
  pop(color);
  const std::string name = colorName(color);
  EXPECT_EQ(ops, (std::vector<std::string>{name + " ready", name + " announced"}));
  EXPECT_TRUE(panelOf(color).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Meters, ChargeTest,
                         ::testing::Values(ChargeCase{BallonColor::Red, 10}, ChargeCase{BallonColor::Orange, 10},
                                           ChargeCase{BallonColor::Purple, 10}, ChargeCase{BallonColor::Blue, 14}),
                         [](const auto& info) { return colorName(info.param.color); });

// Covers the three powers whose meter is emptied in one go. Purple is left out because its
// activation starts a drain instead.
class EmptyAfterActivationTest : public PowerScene, public ::testing::WithParamInterface<BallonColor> {};

TEST_P(EmptyAfterActivationTest, TheFillIsEmptyRightAfterActivation) {
  const BallonColor color = GetParam();
  buildPowers();
  startGame();
  fillUp(color);
  run(2.1);
  ASSERT_TRUE(saw(colorName(color) + " activated"));
  EXPECT_FLOAT_EQ(fillOf(color), 0);
  EXPECT_FLOAT_EQ(stored(color), 0);
  EXPECT_FALSE(meterOf(color).decaying());
}

INSTANTIATE_TEST_SUITE_P(Meters, EmptyAfterActivationTest,
                         ::testing::Values(BallonColor::Red, BallonColor::Orange, BallonColor::Blue),
                         [](const auto& info) { return colorName(info.param); });

// The drain counts real time: at half speed it still takes 20 s, and it is not stored
// until it ends.
TEST_F(PowerScene, ThePurpleMeterDrainsOverTwentySecondsOfRealTime) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Purple);
  run(2.05);
  ASSERT_TRUE(saw("Purple activated"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_TRUE(meterOf(BallonColor::Purple).decaying());
  EXPECT_NEAR(fillOf(BallonColor::Purple), 1, 0.01);
  // The drain is linear: 5 of 20 s take away a quarter, which leaves 0.75, and the next 5 s bring
  // it to 0.5.
  run(5);
  EXPECT_NEAR(fillOf(BallonColor::Purple), 0.75f, 0.01);
  // Were they counted, these three pops would lift the fill by 0.3, far outside the tolerance
  // below.
  pops(BallonColor::Purple, 3);
  EXPECT_NEAR(fillOf(BallonColor::Purple), 0.75f, 0.01) << "purple pops do not count while draining";
  run(5);
  EXPECT_NEAR(fillOf(BallonColor::Purple), 0.5f, 0.01);
  EXPECT_FLOAT_EQ(stored(BallonColor::Purple), 0) << "the drain is not stored";
  // With the 10 s above this passes the 20 s mark, so the meter is empty and accepts pops again.
  run(10.1);
  EXPECT_FLOAT_EQ(fillOf(BallonColor::Purple), 0);
  EXPECT_FALSE(meterOf(BallonColor::Purple).decaying());
  pop(BallonColor::Purple);
  EXPECT_FLOAT_EQ(meterOf(BallonColor::Purple).amount(), 1) << "counts again";
}

TEST_F(PowerScene, UseIsRefusedWhileCoolingDownAndWhileDraining) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Red);
  fillUp(BallonColor::Purple);  // waits for the red announcement, then runs
  // The two announcements run one after the other at 2 s each, so purple activates shortly before
  // this run ends.
  run(4.1);
  ASSERT_TRUE(saw("Red activated"));
  ASSERT_TRUE(saw("Purple activated"));
  ops.clear();
  meterOf(BallonColor::Purple).use();
  // The first refusal could be due to the cool-down of 1 s as well. After 1.2 s that is over, and
  // the drain alone is left to refuse the second use.
  run(1.2);
  meterOf(BallonColor::Purple).use();
  EXPECT_TRUE(ops.empty()) << "draining";

  fillUp(BallonColor::Red);
  run(2.05);
  ASSERT_TRUE(saw("Red activated"));
  ops.clear();
  // About 0.55 s after the activation, still inside the cool-down; the 0.6 s below go past it.
  // Purple still runs the game at half speed here, so the cool-down has to count real time: in
  // game time barely 0.6 s would have passed.
  run(0.5);
  meterOf(BallonColor::Red).use();
  EXPECT_TRUE(ops.empty()) << "within 1 s of the activation";
  run(0.6);
  // The meter was emptied by its activation, so use() does not ask for a full count; it checks
  // only whether the power may run now.
  meterOf(BallonColor::Red).use();
  EXPECT_EQ(ops, std::vector<std::string>{"Red announced"});
}

// A game mode and the count that a stored 7 turns into when a game starts in that mode.
struct CarryCase {
  GameType mode;
  float expected;
};

class CarryTest : public PowerScene, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarryTest, ANewGameReloadsOrClearsTheStoredCount) {
  const auto [mode, expected] = GetParam();
  buildPowers();
  GameConfig::Mode = mode;
  // Written behind the meter's back after the scene is built, so the 7 can only reach the meter by
  // being read again when the game starts.
  engine::Prefs::SetFloat("Redpower", 7);
  startGame();
  EXPECT_FLOAT_EQ(meterOf(BallonColor::Red).amount(), expected);
  EXPECT_FLOAT_EQ(fillOf(BallonColor::Red), expected / 10);
  // The default of -1 tells a stored 0 from a missing key: the endless mode writes the 0 and does
  // not just ignore the old value.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Redpower", -1), expected);
}

INSTANTIATE_TEST_SUITE_P(Meters, CarryTest,
                         ::testing::Values(CarryCase{GameType::Normal, 7}, CarryCase{GameType::Endless, 0}),
                         [](const auto& info) { return info.param.mode == GameType::Normal ? "Normal" : "Endless"; });

TEST_F(PowerScene, ANewGameCancelsTheDrain) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Purple);
  // About 1 s into the drain, when most of the fill is still there. The new game must not keep
  // that remainder.
  run(3);
  ASSERT_TRUE(meterOf(BallonColor::Purple).decaying());
  startGame();
  EXPECT_FALSE(meterOf(BallonColor::Purple).decaying());
  EXPECT_FLOAT_EQ(fillOf(BallonColor::Purple), 0) << "the stored 0 of the activation";
  // A draining meter ignores purple pops, so a count of 1 confirms that the drain has really
  // stopped.
  pop(BallonColor::Purple);
  EXPECT_FLOAT_EQ(meterOf(BallonColor::Purple).amount(), 1);
}

TEST_F(PowerScene, AMeterThatFillsWhileCoolingKeepsItsCountAndTriesAgain) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Red);
  run(2.1);
  // One short of full, so a single pop reaches the limit while the cool-down from the activation
  // 0.1 s ago is still running.
  meterOf(BallonColor::Red).setAmount(9);
  ops.clear();
  pop(BallonColor::Red);  // full, but cooling
  EXPECT_EQ(ops, std::vector<std::string>{"Red ready"});
  EXPECT_FLOAT_EQ(meterOf(BallonColor::Red).amount(), 10);
  run(1);
  // The count stayed at 10 through the cool-down, so this pop finds a full meter and asks for the
  // power once more.
  pop(BallonColor::Red);
  EXPECT_TRUE(saw("Red announced"));
}

TEST_F(PowerScene, TheMeterBouncesWhenItActivates) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Blue);
  run(2.05);
  ASSERT_TRUE(saw("Blue activated"));
  // The bounce is caught about 0.05 s after the activation, and 0.3 s later the scale has to be
  // exactly 1 again, so that repeated activations do not add up.
  const engine::Transform& t = meterOf(BallonColor::Blue).transform();
  EXPECT_GT(t.localScale().x, 1.0f);
  run(0.3);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
}

}  // namespace
}  // namespace powerups_test
