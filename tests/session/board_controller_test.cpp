// The board coordinator: the pop wiring, the bottom-limit penalty and bonus, and the
// board steps between words.
#include "session/board_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/play_scene.h"

namespace game_test {
namespace {

using letterloft::Balloon;
using letterloft::BalloonGenerator;
using letterloft::BoardController;
using letterloft::WordController;

using BoardTest = PlaySceneTest;

// The lambda subscribes after build(), so it runs last, and its checks see what the two earlier
// subscribers have already done with the same pop.
TEST_F(BoardTest, PopsReachTheWordBarThenTheSpawnerThenLaterSubscribers) {
  build();
  EXPECT_EQ(BoardController::Instance, board);
  EXPECT_EQ(Balloon::OnBalloonPop.size(), 2u);
  session->newGame();
  run(0.7);
  Balloon* b = BalloonGenerator::BalloonList.front().get();
  ASSERT_NE(b, nullptr);
  // Expectations inside a callback that never runs pass silently, so this flag proves that the pop
  // got there.
  bool seen = false;
  Balloon::OnBalloonPop += [&](Balloon& popped) {
    seen = true;
    EXPECT_EQ(&popped, b);
    EXPECT_EQ(WordController::GeneratedWord.size(), 1u) << "the word bar took the letter";
    const bool listed = std::any_of(BalloonGenerator::BalloonList.begin(), BalloonGenerator::BalloonList.end(),
                                    [&](const engine::Ref<Balloon>& r) { return r.get() == b; });
    EXPECT_FALSE(listed) << "the spawner forgot the balloon";
  };
  b->Pop();
  EXPECT_TRUE(seen);
}

// The -1 limit is tested on the height before the step, not after it: -1.2 is below -1, so a full
// step is taken and lands on -0.2. From there a full and a quarter step are both refused.
TEST_F(BoardTest, PenaltiesRaiseTheSpawnHeightUpToMinusOne) {
  build();
  engine.frame();  // the start height is recorded one frame after start
  const float start = board->startSpawnPoint();
  EXPECT_FLOAT_EQ(start, generator->startPositionY);
  generator->startPositionY = -1.2f;
  board->RaiseBottomLimit(1);
  EXPECT_FLOAT_EQ(generator->startPositionY, -0.2f);
  board->RaiseBottomLimit(1);
  EXPECT_FLOAT_EQ(generator->startPositionY, -0.2f) << "at -1 or above it stays";
  board->RaiseBottomLimit(0.25f);
  EXPECT_FLOAT_EQ(generator->startPositionY, -0.2f);
}

// A bonus of one step from 0.5 above the start would end 0.5 below it, so it is held at the start;
// from 2.0 above there is room for the whole step.
TEST_F(BoardTest, TheBonusNeverGoesBelowTheStartHeight) {
  build();
  engine.frame();
  const float start = board->startSpawnPoint();
  generator->startPositionY = start + 0.5f;
  board->RaiseBottomLimit(-1);
  EXPECT_FLOAT_EQ(generator->startPositionY, start);
  generator->startPositionY = start + 2.0f;
  board->RaiseBottomLimit(-1);
  EXPECT_FLOAT_EQ(generator->startPositionY, start + 1.0f);
}

TEST_F(BoardTest, TheThornMovesWithTheLimit) {
  build();
  engine.frame();
  board->RaiseBottomLimit(1);
  run(0.6);
  EXPECT_FLOAT_EQ(thornY(), -350);
  board->RaiseBottomLimit(0.25f);
  run(0.6);
  EXPECT_FLOAT_EQ(thornY(), -337.5f);
  board->RaiseBottomLimit(-1);
  run(0.6);
  EXPECT_FLOAT_EQ(thornY(), -387.5f);
  board->RaiseBottomLimit(-1);
  run(0.6);
  EXPECT_FLOAT_EQ(thornY(), -400) << "never below its start";
}

TEST_F(BoardTest, RemoveLetterButtonTakesBackALandedLetter) {
  build();
  session->newGame();
  run(0.7);
  BalloonGenerator::BalloonList.front()->Pop();
  run(0.7);  // the letter lands after its 0.5 s flight
  ASSERT_EQ(WordController::GeneratedWord.size(), 1u);
  board->ClearSelectedLetter();
  EXPECT_TRUE(WordController::GeneratedWord.empty());
  run(0.6);
  EXPECT_FLOAT_EQ(thornY(), -387.5f) << "a quarter step";
}

TEST_F(BoardTest, BetweenWordsOnlyGenerationPauses) {
  build();
  session->newGame();
  // Raised first, so that keeping -350 can be told from a reset to -400.
  board->RaiseBottomLimit(1);
  run(0.7);
  const std::size_t balloons = BalloonGenerator::BalloonList.size();
  ASSERT_GT(balloons, 0u);
  board->PrepareForNextWord();
  EXPECT_FALSE(generating());
  board->OnNextWordReady();
  run(0.6);
  EXPECT_TRUE(generating());
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), balloons) << "the balloons stay";
  EXPECT_FLOAT_EQ(thornY(), -350) << "the thorn keeps its height";
}

// Destroying the board's object alone empties the event, so both subscriptions counted in the
// first test end with it.
TEST_F(BoardTest, ADestroyedBoardHearsNoMorePops) {
  build();
  engine::destroy(board->gameObject());
  engine.frame();
  EXPECT_EQ(BoardController::Instance, nullptr);
  EXPECT_TRUE(Balloon::OnBalloonPop.empty());
}

}  // namespace
}  // namespace game_test
