// The power-up effects: the announcement over a frozen game, its first-time pause, the
// four powers, the slow-down's end and cancellation, and the one-colour word bonus.
#include "powerups/power_up_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "field/thorn.h"
#include "session/board_controller.h"
#include "power_scene.h"

namespace powerups_test {
namespace {

using letterloft::BalloonGenerator;
using letterloft::GameManager;
using letterloft::TouchController;
using letterloft::WordController;

// The slide covers 1000 units, from x 500 to -500, in 2 s, so it passes 0 after 1 s. It moves
// while the time scale is 0, so it must not depend on scaled time.
TEST_F(PowerScene, AnAnnouncementFreezesTheGameUntilItsSlideEnds) {
  buildPowers();
  startGame();
  run(1.5);  // the new game's opening balloons are out
  // startGame() stops generation, so it is switched on again here. Otherwise the checks that the
  // announcement stops it and its end restarts it would prove nothing.
  generator->StartGeneration();
  fillUp(BallonColor::Red);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(TouchController::TouchEnabled);
  EXPECT_FALSE(generating());
  EXPECT_FLOAT_EQ(panelX(BallonColor::Red), 500) << "the curve is unset here: linear from 500";
  EXPECT_FLOAT_EQ(panelOf(BallonColor::Red).rectTransform()->anchoredPosition().y, 120);
  const std::size_t balloons = BalloonGenerator::BalloonList.size();
  run(1.0);
  EXPECT_NEAR(panelX(BallonColor::Red), 0, 20);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), balloons) << "nothing spawns";
  EXPECT_FALSE(saw("Red activated"));
  // With the 1.0 s above this makes 2.05 s, just past the 2 s slide. The other tests use 2.05 for
  // the same reason.
  run(1.05);
  EXPECT_TRUE(saw("Red activated"));
  EXPECT_FLOAT_EQ(panelX(BallonColor::Red), -500);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(TouchController::TouchEnabled);
  EXPECT_TRUE(generating());
}

TEST_F(PowerScene, TheFirstAnnouncementOfAColourWaitsHalfwayForResume) {
  // The fixture's constructor stores all four one-shot flags, so they have to be deleted before
  // the first announcement for the pause to happen.
  clearTutorialFlags();
  buildPowers();
  startGame();
  fillUp(BallonColor::Red);
  // No frame has run since the pop, so the flag is written when the announcement starts and not
  // when resume is pressed.
  EXPECT_EQ(engine::Prefs::GetInt("one_shotpower_tutorialRed", 0), 1) << "stored at once";
  run(1.5);
  EXPECT_TRUE(PowerUpController::resumeWaiting()) << "the resume button has popped in";
  EXPECT_FLOAT_EQ(resume->transform().localScale().x, 1);
  const float halfway = panelX(BallonColor::Red);
  EXPECT_NEAR(halfway, 0, 20);
  run(5);
  EXPECT_FLOAT_EQ(panelX(BallonColor::Red), halfway) << "it waits";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(saw("Red activated"));
  resume->Invoke();
  EXPECT_FALSE(PowerUpController::resumeWaiting());
  // Half of the 2 s slide is left after the press: at 0.9 s the power is still pending, at 1.1 s
  // it has run.
  run(0.9);
  EXPECT_FALSE(saw("Red activated"));
  EXPECT_LT(resume->transform().localScale().x, 0.01f) << "popped out";
  run(0.2);
  EXPECT_TRUE(saw("Red activated")) << "1 s after the press";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

  // The events of the first round must go, or the last check would find the earlier "Red
  // activated".
  ops.clear();
  run(1.1);  // past the cool-down
  fillUp(BallonColor::Red);
  // A waiting announcement would have stopped at 1 s, so 1.5 s is late enough to see that this one
  // did not. The 0.6 s below takes it past the end of the slide.
  run(1.5);
  EXPECT_FALSE(PowerUpController::resumeWaiting()) << "the flag is stored: no second wait";
  run(0.6);
  EXPECT_TRUE(saw("Red activated"));
}

TEST_F(PowerScene, RedLowersTheThornOneStep) {
  buildPowers();
  startGame();
  run(0.1);
  // Raising the limit first gives the power something to lower. The thorn settles at -300, and one
  // step down is 50 units, which gives -350.
  board->RaiseBottomLimit(2);
  run(1);
  ASSERT_FLOAT_EQ(thornY(), -300);
  fillUp(BallonColor::Red);
  // 2.05 s for the announcement, then 0.6 s for the thorn to travel to its new height.
  run(2.05 + 0.6);
  EXPECT_FLOAT_EQ(thornY(), -350);
}

// The delay grows with the distance below the ceiling marker at y 8, by 0.05 s per unit: 2 units
// give 0.1 s and 12 units give 0.6 s. The checks fall about 0.05, 0.25 and 0.75 s after
// activation, so they see neither balloon turned, then only the high one, then both.
TEST_F(PowerScene, BlueTurnsEveryBalloonNearestTheCeilingFirst) {
  buildPowers();
  startGame();
  Balloon& high = spawn(U'A', BallonColor::Red);
  Balloon& low = spawn(U'K', BallonColor::Red);
  high.transform().setPosition({0, 6, 0});  // 2 below the ceiling marker: turns 0.1 s after
  low.transform().setPosition({1, -4, 0});  // 12 below: 0.6 s after
  fillUp(BallonColor::Blue);
  run(2.05);
  ASSERT_TRUE(saw("Blue activated"));
  EXPECT_EQ(high.type, BallonType::Letter);
  run(0.2);
  EXPECT_EQ(high.type, BallonType::Score);
  EXPECT_EQ(low.type, BallonType::Letter);
  run(0.5);
  EXPECT_EQ(low.type, BallonType::Score);
  EXPECT_GE(low.score, 1);
  EXPECT_LE(low.score, 3);
}

TEST_F(PowerScene, PurpleSlowsTheGameForTwentySecondsWithAPulsingGlow) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Purple);
  const engine::GameObject& frame = *glow->gameObject().parentObject();
  run(1.9);
  EXPECT_FALSE(frame.activeSelf());
  // Stopping on the frame that reports the activation makes the times below count from the start
  // of the slow-down, which the glow checks need with their tolerance of 0.01.
  runUntil("Purple activated");
  ASSERT_TRUE(saw("Purple activated"));
  EXPECT_TRUE(frame.activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  // The fixed step shrinks with the time scale, 0.02 * 0.5 = 0.01, so physics keeps its number of
  // steps per real second.
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
  EXPECT_TRUE(powers->slowing());
  EXPECT_NEAR(glow->color.a, 0.5f, 0.01) << "half strength at the start";
  // Each image keeps its own share of the pulse: the outer one was built with alpha 0.5, so at
  // half strength it shows 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(outerGlow->color.a, 0.25f, 0.01) << "the other images follow, scaled";
  const engine::Color hue = glow->color;
  EXPECT_NEAR(hue.r, 0x86 / 255.0f, 1e-3);
  EXPECT_NEAR(hue.g, 0x26 / 255.0f, 1e-3);
  EXPECT_NEAR(hue.b, 1, 1e-3);
  // The pulse has a 2 s period: 0.5 at the start, its peak at 0.5 s and its low point at 1.5 s.
  run(0.5);
  EXPECT_NEAR(glow->color.a, 1, 0.01);
  run(1.0);
  EXPECT_NEAR(glow->color.a, 0, 0.01);
  // 0.5 + 1.0 + 17 = 18.5 s in, the slow-down still holds. The 1.6 s that follow bring it to 20.1
  // s, just past its end.
  run(17);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  run(1.6);
  EXPECT_FALSE(frame.activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(saw("Purple ended"));
}

TEST_F(PowerScene, AnAnnouncementDuringTheSlowDownReturnsToHalfSpeed) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Purple);
  // 2 s of announcement and about 1 s of slow-down, so purple is still running when red freezes
  // the game. The end of red's slide must bring back 0.5, not 1.
  run(3);
  fillUp(BallonColor::Red);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  run(2.05);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

// A game over and a level win both end the slow-down at once; the next announcement in a
// later game goes back to full speed.
class CancelSlowTest : public PowerScene, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelSlowTest, TheEndOfAGameEndsTheSlowDown) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Purple);
  run(4);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  // True ends the game by a loss, false by a win. No frame runs before the checks, so the clock
  // and the glow must be restored within the call itself.
  if (GetParam())
    session->gameOver();
  else
    session->gameWin();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_FALSE(glow->gameObject().parentObject()->activeSelf());
  EXPECT_FALSE(powers->slowing());
  EXPECT_TRUE(saw("Purple cancelled"));

  run(2);
  startGame();
  fillUp(BallonColor::Red);
  run(2.05);
  // A speed of 0.5 left over from the cancelled slow-down would show here, when the announcement
  // hands the clock back.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Effects, CancelSlowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GameOver" : "GameWin"; });

TEST_F(PowerScene, AGameOverWithoutASlowDownLeavesTheClockAlone) {
  buildPowers();
  startGame();
  // A value that is neither the normal 0.02 nor the slowed 0.01, so a cancel that reset the clock
  // without a slow-down to end would be noticed.
  engine::Time::setFixedDeltaTime(0.03f);
  session->gameOver();
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.03f);
  EXPECT_TRUE(ops.empty());
}

TEST_F(PowerScene, OrangePutsASkipButtonIntoTheWordBar) {
  buildPowers();
  startGame();
  run(0.5);
  // The tile width is taken while the bar holds three tiles, to show later that making room for a
  // fourth item does not enlarge them.
  const float tile = word->letters().front()->gameObject().rectTransform()->sizeDelta().x;
  fillUp(BallonColor::Orange);
  run(2.05);
  ASSERT_TRUE(saw("Orange activated"));
  EXPECT_TRUE(skip->activeSelf());
  EXPECT_EQ(skip->transform().parent(), word->letterHolder) << "it joins the row of tiles";
  EXPECT_EQ(skip->transform().getSiblingIndex(), 3) << "after the three tiles";
  // The button is in the bar but still growing, and it does not count as offered until it has
  // reached its full size.
  EXPECT_FALSE(PowerUpController::skipOffered());
  run(0.2);
  const float growing = skip->rectTransform()->sizeDelta().x;
  EXPECT_GT(growing, 0);
  EXPECT_LT(growing, powers->skipEndSize);
  run(0.3);
  EXPECT_FLOAT_EQ(skip->rectTransform()->sizeDelta().x, powers->skipEndSize);
  // The bar is sized for four items, three tiles and the button, and the tiles take the same width
  // as the button.
  EXPECT_FLOAT_EQ(powers->skipEndSize, word->calculateSize(4).x);
  EXPECT_FLOAT_EQ(word->letters().front()->gameObject().rectTransform()->sizeDelta().x, powers->skipEndSize);
  EXPECT_LE(powers->skipEndSize, tile);
  EXPECT_TRUE(PowerUpController::skipOffered());

  skipButton->Invoke();
  EXPECT_EQ(GameManager::Game->foundWords, 1) << "the word counts as done";
  EXPECT_FALSE(PowerUpController::skipOffered());
  skipButton->Invoke();
  EXPECT_EQ(GameManager::Game->foundWords, 1) << "a second press while it shrinks does nothing";
  run(0.2);
  EXPECT_GT(skip->rectTransform()->sizeDelta().x, 0);
  // The shrink is still going 0.2 s after the press and is over by 0.45 s. Only then is the button
  // switched off and moved out of the row.
  run(0.25);
  EXPECT_FALSE(skip->activeSelf());
  EXPECT_NE(skip->transform().parent(), word->letterHolder) << "out of the bar's layout";
}

TEST_F(PowerScene, TheSkipButtonWaitsInTheBarUntilItIsPressed) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Orange);
  // 2 s of announcement plus the growth, which is complete within 0.5 s.
  run(2.6);
  ASSERT_TRUE(PowerUpController::skipOffered());
  // The first two colours differ, so the word grants no one-colour power that would disturb the
  // count or the bar.
  spell(U"AŞK", {BallonColor::Red, BallonColor::Blue, BallonColor::Red});
  run(1.5);  // the next word's bar
  EXPECT_EQ(GameManager::Game->foundWords, 1);
  EXPECT_TRUE(PowerUpController::skipOffered());
  EXPECT_EQ(skip->transform().getSiblingIndex(), 3) << "the new tiles go before it";
  session->gameOver();
  skipButton->Invoke();
  EXPECT_EQ(GameManager::Game->foundWords, 1) << "no skip once the game is over";
}

TEST_F(PowerScene, ANewSkipOfferWhileTheLastShrinksStaysInTheBar) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Orange);
  run(2.6);
  skipButton->Invoke();
  // The button is caught in mid-shrink. The end of that shrink must not switch off or move out the
  // button that the new offer has claimed.
  run(0.1);
  // This runs the effect without the 2 s slide, so 0.6 s is enough for the button to grow and for
  // the old shrink to have ended.
  meterOf(BallonColor::Orange).activate();
  run(0.6);
  EXPECT_TRUE(skip->activeSelf());
  EXPECT_EQ(skip->transform().parent(), word->letterHolder);
  EXPECT_TRUE(PowerUpController::skipOffered());
}

// The one-colour bonus. The word bar raises the found word while it handles the
// completing pop, before the power-ups hear that pop: the check covers the balloons
// before it, and the completing balloon opens the next word's list.
struct SameColorCase {
  const char* name;
  std::vector<BallonColor> first;   // the balloons of the first word
  std::vector<BallonColor> second;  // the next word's
  // The complete list of announcements expected over both words, in order; empty when neither word
  // earns one.
  std::vector<std::string> granted;
};

class SameColorTest : public PowerScene, public ::testing::WithParamInterface<SameColorCase> {};

TEST_P(SameColorTest, AWordOfOneColourGrantsItsPower) {
  const SameColorCase& c = GetParam();
  buildPowers();
  startGame();
  run(0.5);
  spell(U"AŞK", c.first);
  run(1.5);
  spell(U"AŞK", c.second);
  run(0.1);
  std::vector<std::string> announced;
  // Only announcements are compared, because the test ends before a power granted by the second
  // word could finish its slide.
  for (const std::string& op : ops)
    if (op.ends_with(" announced")) announced.push_back(op);
  EXPECT_EQ(announced, c.granted);
}

using C = BallonColor;
// Each check sees the carried balloon plus the two before the completing one.
// ThirdStartsTheNextList carries Blue into Blue, Blue and grants blue; ThirdBreaksTheNextList
// carries Blue into Red, Red and grants nothing, although its second word is all red.
INSTANTIATE_TEST_SUITE_P(
    Effects, SameColorTest,
    ::testing::Values(
        SameColorCase{"FirstTwoRed", {C::Red, C::Red, C::Blue}, {C::Orange, C::Red, C::Purple}, {"Red announced"}},
        SameColorCase{"Mixed", {C::Red, C::Blue, C::Red}, {C::Orange, C::Red, C::Purple}, {}},
        SameColorCase{"ThirdStartsTheNextList", {C::Red, C::Orange, C::Blue}, {C::Blue, C::Blue, C::Red},
                      {"Blue announced"}},
        SameColorCase{"ThirdBreaksTheNextList", {C::Red, C::Orange, C::Blue}, {C::Red, C::Red, C::Red}, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PowerScene, AGrantedPowerEmptiesItsMeterWhateverItsCount) {
  buildPowers();
  startGame();
  // 6 and the word's two blue pops make 8, short of blue's full 14, so the power can come only
  // from the word and the meter must still drop to 0.
  meterOf(BallonColor::Blue).setAmount(6);
  run(0.5);
  spell(U"AŞK", {BallonColor::Blue, BallonColor::Blue, BallonColor::Red});
  run(2.2);
  ASSERT_TRUE(saw("Blue activated"));
  EXPECT_FALSE(saw("Blue ready")) << "granted, not charged";
  EXPECT_FLOAT_EQ(meterOf(BallonColor::Blue).amount(), 0);
  EXPECT_FLOAT_EQ(stored(BallonColor::Blue), 0);
}

TEST_F(PowerScene, ThePopListFollowsWrongWordsRemovalsAndScoreBalloons) {
  buildPowers();
  startGame();
  using V = std::vector<BallonColor>;
  pop(BallonColor::Red);
  pop(BallonColor::Blue, BallonType::Score);
  EXPECT_EQ(powers->poppedColors(), (V{BallonColor::Red, BallonColor::Blue})) << "score balloons count too";
  word->removeLetter();  // nothing in the bar to take back: the list still drops one
  EXPECT_EQ(powers->poppedColors(), V{BallonColor::Red});
  word->removeLetter();
  // The list is already empty after the removal above, so this one checks that a further removal
  // is harmless.
  word->removeLetter();
  EXPECT_TRUE(powers->poppedColors().empty());
  pop(BallonColor::Orange);
  word->onWordNotFound();
  EXPECT_TRUE(powers->poppedColors().empty());
  pop(BallonColor::Orange);
  session->newGame();
  EXPECT_TRUE(powers->poppedColors().empty());
}

TEST_F(PowerScene, AnEmptyListAtAFoundWordGrantsNothing) {
  buildPowers();
  startGame();
  // The event is raised by hand with no pop before it. An empty list has no two differing colours,
  // so it needs its own case to count as no match.
  word->onWordFound(U"AŞK");
  run(0.2);
  EXPECT_TRUE(ops.empty());
}

// Two announcements asked for together run one after the other: the game stays frozen
// and presses stay off until the second has ended too.
TEST_F(PowerScene, AnAnnouncementWaitsForTheOneOnScreen) {
  buildPowers();
  startGame();
  fillUp(BallonColor::Red);
  // No frame runs between the two fills, so blue becomes ready while red's slide has only begun,
  // and its announcement has to queue.
  fillUp(BallonColor::Blue);
  EXPECT_EQ(ops, (std::vector<std::string>{"Red ready", "Red announced", "Blue ready"}));
  run(2.05);
  EXPECT_TRUE(saw("Red activated"));
  EXPECT_TRUE(saw("Blue announced"));
  // Red has ended and blue has taken over, and the handover must not give back touch or time in
  // between.
  EXPECT_FALSE(TouchController::TouchEnabled);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  run(2.05);
  EXPECT_TRUE(saw("Blue activated"));
  EXPECT_TRUE(TouchController::TouchEnabled);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace powerups_test
