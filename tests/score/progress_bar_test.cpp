// The normal mode's progress bar: the markers of a new level, the timing of the fill after
// a word, a fill restarted mid-way, the markers' colours; and its absence in the endless
// mode.
#include "score/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/loop/time.h"
#include "score/counter.h"
#include "score/score_fixture.h"

namespace score_test {
namespace {

using letterloft::Counter;
using letterloft::GameManager;
using letterloft::ProgressBar;

class ProgressBarTest : public ScoreTest {
 protected:
  // A normal scene with the bar started and a level begun; its markers start a frame
  // later.
  ProgressBar& normalGame() {
    // The mode has to be chosen before the bar exists, because the bar reads it when it starts and
    // in endless mode would hide itself instead of subscribing.
    buildIn("normal");
    ProgressBar& p = addProgressBar();
    // This frame starts the bar and so subscribes it to onNewGame. If newGame() came first, the
    // bar would miss the event and place no markers.
    engine.frame();
    session->newGame();
    engine.frame();
    return p;
  }

  // A found word as the word bar announces it: the plan has advanced first.
  void findWord() {
    // The bar takes its target from foundWords, so the count has to rise before the event: with
    // three words to a level, a count of 1 means a fill of 1/3.
    GameManager::Game->foundWords += 1;
    word->onWordFound(U"AŞK");
  }

  static float x(const engine::GameObject& o) { return o.transform().position().x; }
  static engine::Color colorOf(const engine::GameObject& o) {
    return o.getComponent<engine::Image>()->color;
  }
};

// Compares within 1e-4 because blended colours come out of float arithmetic. Alpha is left out.
void expectColor(engine::Color actual, engine::Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
}

TEST_F(ProgressBarTest, EndlessModeHidesTheBarAndSubscribesNothing) {
  buildIn("endless");
  // The counts are taken after the scene is built and before the bar is added, so the scene's own
  // listeners are in the baseline and a difference could come only from the bar.
  const std::size_t found = word->onWordFound.size(), skipped = word->onWordSkipped.size();
  const std::size_t newGame = session->onNewGame.size();
  ProgressBar& p = addProgressBar();
  engine.frame();
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_EQ(word->onWordFound.size(), found);
  EXPECT_EQ(word->onWordSkipped.size(), skipped);
  EXPECT_EQ(session->onNewGame.size(), newGame);
  session->newGame();
  EXPECT_TRUE(p.numbers().empty());
}

// The fixture's bar runs from x = 0 to x = 3 and the level has three words, so a step is 3 / 3 = 1
// and marker i stands at i + 1. The last one, at 3, is on the end point.
TEST_F(ProgressBarTest, NewLevelPlacesNumberedMarkersAtTheWordPositions) {
  ProgressBar& p = normalGame();
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_FLOAT_EQ(p.step, 1.0f);
  EXPECT_FLOAT_EQ(p.fill(), 0.0f);
  EXPECT_FLOAT_EQ(p.balloon->position().x, 0.0f);
  EXPECT_FLOAT_EQ(p.balloon->position().y, 9.5f) << "the balloon keeps its height";
  ASSERT_EQ(p.numbers().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const engine::GameObject& marker = *p.numbers()[static_cast<std::size_t>(i)];
    EXPECT_NEAR(x(marker), i + 1.0f, 1e-5);
    EXPECT_EQ(marker.getComponentInChildren<engine::Text>()->text, std::to_string(i + 1));
  }
  EXPECT_EQ(p.onBarMove.size(), 3u) << "each marker listens once it has started";
}

TEST_F(ProgressBarTest, ANewLevelReplacesTheMarkers) {
  ProgressBar& p = normalGame();
  // A Ref turns false once its object is destroyed, so it can still be tested after the new level
  // has removed the marker.
  const engine::Ref<engine::GameObject> old = p.numbers().front();
  session->newGame();
  engine.frame();
  EXPECT_FALSE(old) << "destroyed";
  EXPECT_EQ(p.numbers().size(), 3u);
  EXPECT_EQ(p.onBarMove.size(), 3u) << "only the new markers listen";
}

TEST_F(ProgressBarTest, AFoundWordFillsAThirdOverHalfASecondStartingHalfASecondLater) {
  ProgressBar& p = normalGame();
  findWord();
  // The timeline from the word on: waiting until 0.5 s, filling until 1.0 s. The checks fall at
  // 0.48 s, at 0.75 s, where half of 1/3 gives 1/6, and at 1.05 s, just past the end. The 0.03
  // tolerance allows for time that advances in whole frames.
  run(0.48);
  EXPECT_FLOAT_EQ(p.fill(), 0.0f) << "still waiting";
  run(0.27);  // about a quarter second into the fill
  EXPECT_NEAR(p.fill(), 1.0f / 6, 0.03f);
  EXPECT_NEAR(p.balloon->position().x, 3 * p.fill(), 1e-5) << "the balloon follows the fill";
  EXPECT_TRUE(p.movingNext().running());
  run(0.3);
  EXPECT_FLOAT_EQ(p.fill(), 1.0f / 3);
  EXPECT_FALSE(p.movingNext().running());
}

TEST_F(ProgressBarTest, ASkippedWordMovesTheBarToo) {
  ProgressBar& p = normalGame();
  GameManager::Game->foundWords = 1;
  word->onWordSkipped();
  // Longer than the half second of waiting and the half second of filling that a found word takes.
  run(1.1);
  EXPECT_FLOAT_EQ(p.fill(), 1.0f / 3);
}

TEST_F(ProgressBarTest, ANewMoveDuringAFillRestartsFromTheFillReached) {
  ProgressBar& p = normalGame();
  GameManager::Game->foundWords = 1;
  // Called directly, toNext() fills at once, without the half-second wait that follows a found
  // word.
  p.toNext();
  run(0.25);
  const float reached = p.fill();
  // Halfway to 1/3 is about 0.167. These bounds make sure the fill is really under way, without
  // which the restart below would prove nothing.
  ASSERT_GT(reached, 0.1f);
  ASSERT_LT(reached, 0.25f);
  GameManager::Game->foundWords = 2;
  p.toNext();
  EXPECT_FLOAT_EQ(p.fill(), reached) << "no jump back to 0";
  run(0.25);
  // The second fill also takes half a second, so after 0.25 s it is midway between its start and
  // 2/3: from 0.167 that is about 0.417.
  EXPECT_NEAR(p.fill(), (reached + 2.0f / 3) / 2, 0.03f);
  run(0.3);
  EXPECT_FLOAT_EQ(p.fill(), 2.0f / 3);
}

TEST_F(ProgressBarTest, TheFillStandsStillWhileTheGameIsPaused) {
  ProgressBar& p = normalGame();
  GameManager::Game->foundWords = 1;
  p.toNext();
  run(0.1);
  const float reached = p.fill();
  engine::Time::setTimeScale(0);
  run(0.5);
  EXPECT_FLOAT_EQ(p.fill(), reached);
  engine::Time::setTimeScale(1);
  // Together with the 0.1 s before the pause this exceeds the half second a fill needs, so the
  // fill resumes and ends at its original target.
  run(0.5);
  EXPECT_FLOAT_EQ(p.fill(), 1.0f / 3);
}

TEST_F(ProgressBarTest, MarkersTurnActiveAsTheBalloonReachesThem) {
  ProgressBar& p = normalGame();
  const engine::GameObject& first = *p.numbers()[0];  // at x = 1, a quarter step is 0.25
  const engine::GameObject& second = *p.numbers()[1];
  const engine::Color active = Counter::kActiveColor, passive = Counter::kPassiveColor;
  struct Case {
    float par;  // the balloon is at x = 3 par
    engine::Color first, second;
    const char* what;
  };
  // The distance left to a marker, divided by 0.25, is the passive share of its colour. At par 0.3
  // the balloon is at x = 0.9, 0.1 short of the first marker, and 0.1 / 0.25 = 0.4. At par 0.5 it
  // is at 1.5: the first marker, already passed, stays active, while the second at x = 2 is still
  // 0.5 away and passive.
  const Case cases[] = {
      {0, passive, passive, "at the start"},
      {0.25f, passive, passive, "a quarter step before the first: still passive"},
      {0.3f, engine::Color::lerp(active, passive, 0.4f), passive,
       "blending in the last quarter step"},
      {1.0f / 3, active, passive, "on the first marker"},
      {0.5f, active, passive, "passed the first, a step from the second"},
      {1, active, active, "at the end"},
  };
  for (const Case& c : cases) {
    p.setPosition(c.par);
    expectColor(colorOf(first), c.first, c.what);
    expectColor(colorOf(second), c.second, c.what);
  }
}

}  // namespace
}  // namespace score_test
