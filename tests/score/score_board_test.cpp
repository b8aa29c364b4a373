// The endless mode's score board: what scores, the floating point labels, the stored
// high score and the pulse; and its absence in the normal mode.
#include "score/score_board.h"

#include <gtest/gtest.h>

#include <string>

#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "score/score_fixture.h"
#include "services/simulated/simulated_analytics_sdk.h"

namespace score_test {
namespace {

using letterloft::Balloon;
using letterloft::BalloonGenerator;
using letterloft::ScoreBoard;
using letterloft::SimulatedAnalyticsSdk;

class ScoreBoardTest : public ScoreTest {
 protected:
  // An endless scene with the board started and a game begun.
  ScoreBoard& endlessGame() {
    // The order matters: the scene in endless mode first, then the board, then a frame in which
    // the board starts and subscribes, and only then the new game.
    buildIn("endless");
    ScoreBoard& b = addScoreBoard();
    engine.frame();
    session->newGame();
    return b;
  }

  // Expects a game to have begun; 0.7 s is then enough for the generator to put a first balloon in
  // its list.
  Balloon& firstBalloon() {
    run(0.7);
    EXPECT_FALSE(BalloonGenerator::BalloonList.empty());
    return *BalloonGenerator::BalloonList.front().get();
  }

  // Counts only labels that have already been moved to the overlay, where they stay until they
  // vanish.
  [[nodiscard]] std::size_t labels() const { return overlayLayer->transform().childCount(); }

  // The handler keeps a reference to `count`, so the variable must outlive every write made while
  // the handler is subscribed. Filtering by key keeps other stored values out of the count.
  void writesOfHighScore(int& count) {
    engine::Prefs::onWrite() += [&count](const std::string& key, const engine::PrefValue&) {
      if (key == "high_score") ++count;
    };
  }
};

TEST_F(ScoreBoardTest, NormalModeRemovesTheBoardAndCountsNothing) {
  buildIn("normal");
  addScoreBoard();
  // Taken before the frame that starts the board, so that a subscription made at its start would
  // show as a larger number.
  const std::size_t popHandlers = Balloon::OnBalloonPop.size();
  engine.frame();
  EXPECT_EQ(ScoreBoard::Instance, nullptr);
  // The fixture creates this panel inactive, so the search has to include inactive objects;
  // otherwise nullptr would not tell a removed panel from a hidden one.
  EXPECT_EQ(engine::findObject("ScorePanel", true), nullptr);
  EXPECT_EQ(engine::findObject("HighScorePanel", true), nullptr);
  EXPECT_EQ(Balloon::OnBalloonPop.size(), popHandlers);

  session->newGame();
  run(0.7);
  ASSERT_FALSE(BalloonGenerator::BalloonList.empty());
  BalloonGenerator::BalloonList.front()->Pop();
  word->onWordFound(U"AŞK");
  run(1.0);
  EXPECT_EQ(labels(), 0u);
  // The helper falls back to -1 when the key is absent, which tells "never written" apart from a
  // stored 0.
  EXPECT_EQ(storedHighScore(), -1) << "never written";
}

TEST_F(ScoreBoardTest, EndlessModeShowsTheBoardAndTheStoredHighScore) {
  buildIn("endless");
  // Stored before the board's first frame, because the board fills its high score text when it
  // starts.
  engine::Prefs::SetInt("high_score", 42);
  ScoreBoard& b = addScoreBoard();
  engine.frame();
  EXPECT_EQ(ScoreBoard::Instance, &b);
  EXPECT_TRUE(scorePanel->activeSelf());
  EXPECT_EQ(b.display->text, "0");
  EXPECT_EQ(b.highScoreDisplay->text, "42");
}

TEST_F(ScoreBoardTest, FoundWordsScoreByLength) {
  ScoreBoard& b = endlessGame();
  struct Case {
    std::u32string word;
    int points;
  };
  // For n letters from 3 to 10 the points fit (n - 3)(n - 2) + 1: five letters give 2 * 3 + 1 = 7
  // and ten give 7 * 8 + 1 = 57. Thirteen letters earn the same 57 as ten, so long words stop
  // gaining. The strings are UTF-32, so Ş counts as one letter.
  const Case cases[] = {{U"AŞ", 1},          {U"AŞK", 1},           {U"AŞKA", 3},
                        {U"AŞKAŞ", 7},       {U"AŞKAŞK", 13},       {U"AŞKAŞKA", 21},
                        {U"AŞKAŞKAŞKA", 57}, {U"AŞKAŞKAŞKAŞKA", 57}};
  for (const Case& c : cases) {
    // The score adds up over the cases, so each word is judged by the difference it makes.
    const int before = b.score();
    word->onWordFound(c.word);
    EXPECT_EQ(b.score() - before, c.points) << c.word.size() << " letters";
  }
}

TEST_F(ScoreBoardTest, FoundWordIsLogged) {
  endlessGame();
  // The capture has to exist before the word is announced to catch the line.
  engine::LogCapture capture;
  word->onWordFound(U"AŞK");
  EXPECT_TRUE(capture.contains("word found AŞK"));
}

TEST_F(ScoreBoardTest, PoppedLetterAddsOneAndALabelRisesFromTheBalloon) {
  ScoreBoard& b = endlessGame();
  Balloon& balloon = firstBalloon();
  // Copied before the pop, since the label is compared with the place where the balloon was, long
  // after the balloon itself has been popped.
  const engine::Vec3 at = balloon.transform().position();
  const int before = b.score();
  balloon.Pop();
  EXPECT_EQ(b.score(), before + 1);
  EXPECT_EQ(b.display->text, std::to_string(before + 1));
  EXPECT_EQ(b.endScore->text, b.display->text);

  ASSERT_EQ(labels(), 1u);
  engine::GameObject& label = overlayLayer->transform().getChild(0)->gameObject();
  EXPECT_EQ(cameraLayer->transform().childCount(), 0) << "moved to the overlay";
  EXPECT_EQ(label.getComponentInChildren<engine::Text>()->text, "+1");
  EXPECT_NEAR(label.transform().position().x, at.x, 1e-3);
  EXPECT_NEAR(label.transform().position().y, at.y, 1e-3);

  // Half of the label's 0.7 s life, when both the rise and the shrinking are well under way; the
  // next run takes it to 0.75 s, past its end.
  run(0.35);
  EXPECT_GT(label.transform().position().y, at.y + 0.5f) << "rising";
  EXPECT_LT(label.transform().localScale().x, 1.0f) << "shrinking";
  EXPECT_NEAR(label.transform().position().x, at.x, 1e-3) << "straight up";
  run(0.4);
  EXPECT_EQ(labels(), 0u) << "gone after 0.7 s";
}

TEST_F(ScoreBoardTest, ScoreBalloonAddsItsOwnScore) {
  ScoreBoard& b = endlessGame();
  Balloon& balloon = firstBalloon();
  // Set before the pop, which reads it. A value other than 1 shows that the balloon's own score is
  // used both for the total and for the label.
  balloon.setScore(3);
  const int before = b.score();
  balloon.Pop();
  EXPECT_EQ(b.score(), before + 3);
  ASSERT_EQ(labels(), 1u);
  EXPECT_EQ(overlayLayer->transform()
                .getChild(0)
                ->gameObject()
                .getComponentInChildren<engine::Text>()
                ->text,
            "+3");
}

TEST_F(ScoreBoardTest, HighScoreIsStoredOnlyWhenBeaten) {
  ScoreBoard& b = endlessGame();
  // Written after the board has started, so its text still shows 0 while the store holds 5. That
  // the first two gains write nothing shows the comparison is with the stored value, not with the
  // text.
  engine::Prefs::SetInt("high_score", 5);
  int writes = 0;
  writesOfHighScore(writes);
  b.addScore(4);
  b.addScore(1);
  EXPECT_EQ(writes, 0) << "5 equals the stored best";
  EXPECT_EQ(b.highScoreDisplay->text, "0") << "not refreshed either";
  // The total goes from 5 to 6, the first one strictly above the stored 5, so it is written and
  // shown.
  b.addScore(1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(storedHighScore(), 6);
  EXPECT_EQ(b.highScoreDisplay->text, "6");
  b.addScore(2);
  EXPECT_EQ(storedHighScore(), 8) << "every gain that beats it is stored";
}

TEST_F(ScoreBoardTest, NewGameResetsTheScoreAndKeepsTheHighScore) {
  ScoreBoard& b = endlessGame();
  b.addScore(7);
  EXPECT_EQ(b.highScoreDisplay->text, "7");
  // Clears the running score and its copy on the game-over panel at once, with no frame in
  // between.
  session->newGame();
  EXPECT_EQ(b.score(), 0);
  EXPECT_EQ(b.display->text, "0");
  EXPECT_EQ(b.endScore->text, "0");
  EXPECT_EQ(b.highScoreDisplay->text, "7");
  EXPECT_EQ(storedHighScore(), 7);
}

// The score and the label treat a fraction differently: the total drops it, so 3 * 1.5 adds 4,
// while pointText() keeps it, so 1 * 1.5 reads "+1.5". Whole products are written without
// decimals, as in "+6".
TEST_F(ScoreBoardTest, MultiplierScalesGainsTruncatedAndLabelsShowTheProduct) {
  ScoreBoard& b = endlessGame();
  ScoreBoard::Multiplier = 1.5f;
  b.addScore(3);
  EXPECT_EQ(b.score(), 4) << "4.5 truncated";
  struct Case {
    float multiplier;
    int points;
    const char* text;
  };
  for (const Case& c : {Case{1, 1, "+1"}, Case{1, 3, "+3"}, Case{1.5f, 1, "+1.5"}, Case{2, 3, "+6"},
                        Case{0.25f, 1, "+0.25"}}) {
    ScoreBoard::Multiplier = c.multiplier;
    EXPECT_EQ(ScoreBoard::pointText(c.points), c.text);
  }
}

TEST_F(ScoreBoardTest, DisplayPulsesToOnePointTwoAndBack) {
  ScoreBoard& b = endlessGame();
  // Gives any pulse begun by the new game time to end, so the one measured starts from scale 1.
  run(0.3);
  engine::Transform& shown = b.display->transform();
  b.addScore(1);
  run(0.1);
  EXPECT_GT(shown.localScale().x, 1.1f);
  run(0.05);
  b.addScore(1);  // mid-pulse: it starts over from 1, the old pulse stops
  EXPECT_FLOAT_EQ(shown.localScale().x, 1.0f);
  // Longer than a whole pulse, so the restarted one has returned to rest.
  run(0.3);
  EXPECT_FLOAT_EQ(shown.localScale().x, 1.0f);
}

TEST_F(ScoreBoardTest, EveryNewTotalReachesTheScoreMilestones) {
  ScoreBoard& b = endlessGame();
  // A milestone is reported only once the total is strictly above it: 10 sends nothing, and 11
  // sends the event for 10.
  b.addScore(10);
  EXPECT_TRUE(SimulatedAnalyticsSdk::events().empty()) << "10 is not above 10";
  b.addScore(1);
  ASSERT_EQ(SimulatedAnalyticsSdk::events().size(), 1u);
  EXPECT_EQ(SimulatedAnalyticsSdk::events()[0].name, "Score_Reached_10");
}

}  // namespace
}  // namespace score_test
