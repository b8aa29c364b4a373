/*
 * Checks the figures computed from run records against values worked out by hand. Each test builds
 * a few small runs, passes pointers to them to the statistics functions and compares the results
 * exactly. The same runs go to more than one function, so a changed game time or cause can alter
 * several expectations at once.
 */
#include "tools/balance/balance_stats.h"

#include <gtest/gtest.h>

using namespace letterloft::balance;
using Outcome = GameRecord::Outcome;

namespace {

GameRecord game(int level, double start, double end, Outcome outcome,
                std::optional<LossCause> cause = std::nullopt, int wordAtLoss = 0) {
  GameRecord g;
  g.level = level;
  g.start = start;
  g.end = end;
  g.outcome = outcome;
  g.cause = cause;
  g.wordAtLoss = wordAtLoss;
  return g;
}

}  // namespace

TEST(BalanceStatsTest, QuantilesInterpolateBetweenRanks) {
  struct Case {
    std::vector<double> values;
    double q;
    std::optional<double> expected;
  };
  // The values need not be sorted. The rank is q times (n - 1): for 1, 2, 3, 4 at 0.5 it is 1.5,
  // halfway between 2 and 3, which gives 2.5. An empty list has no quantile.
  const Case cases[] = {
      {{}, 0.5, std::nullopt}, {{7}, 0.9, 7},  {{3, 1, 2}, 0.5, 2}, {{1, 2, 3, 4}, 0.5, 2.5},
      {{0, 10}, 0.9, 9},       {{5, 1}, 0, 1}, {{5, 1}, 1, 5},      {{5, 1}, 2, 5},  // clamped
  };
  for (const auto& c : cases) {
    const auto got = quantile(c.values, c.q);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
  }
}

// Level 0 counts as won at the first try only when the first game won it; a level's time
// runs from its first game to its win, lost tries included.
TEST(BalanceStatsTest, NormalModeFiguresFollowTheGames) {
  RunRecord firstTry, retried, unfinished;
  firstTry.games = {game(0, 10, 40, Outcome::Won),
                    game(1, 45, 60, Outcome::Lost, LossCause::Pace, 2),
                    game(1, 62, 100, Outcome::Won)};
  retried.games = {game(0, 10, 30, Outcome::Lost, LossCause::Thorn, 1),
                   game(0, 32, 70, Outcome::Won)};
  unfinished.games = {game(0, 10, 600, Outcome::Unfinished)};
  for (RunRecord* r : {&firstTry, &retried, &unfinished}) r->seconds = 605.5;
  const std::vector<const RunRecord*> runs{&firstTry, &retried, &unfinished};
  const NormalStats n = normalStats(runs);
  EXPECT_EQ(n.runs, 3);
  EXPECT_DOUBLE_EQ(n.level0WinRate, 1.0 / 3);
  ASSERT_EQ(n.levelSeconds.size(), 2u);
  // Level 0 took 40 - 10 = 30 s in the first run and 70 - 10 = 60 s in the second, lost try
  // included. Level 1 took 100 - 45 = 55 s. The unfinished game adds no time, but its run still
  // counts as 0 levels won.
  EXPECT_EQ(n.levelSeconds[0], (std::vector<double>{30, 60}));
  EXPECT_EQ(n.levelSeconds[1], (std::vector<double>{55}));
  EXPECT_EQ(n.levelsWon, (std::vector<double>{2, 1, 0}));
  // Each run lasted 605.5 s, of which 600 s count as play.
  EXPECT_DOUBLE_EQ(n.playHours, 3 * 600.0 / 3600);

  const LossStats l = lossStats(runs);
  EXPECT_EQ(l.losses, 2);
  EXPECT_EQ(l.byCause.at(LossCause::Pace), 1);
  EXPECT_EQ(l.byCause.at(LossCause::Thorn), 1);
  EXPECT_EQ(l.byLevel, (std::map<int, int>{{0, 1}, {1, 1}}));
  EXPECT_EQ(l.byWordDone, (std::map<int, int>{{1, 1}, {2, 1}}));
}

TEST(BalanceStatsTest, EndlessAndBarFiguresFollowTheRecords) {
  RunRecord lost, capped;
  lost.games = {game(0, 6, 126, Outcome::Lost, LossCause::NoWord)};
  lost.games[0].score = 40;
  // 1806 - 6 = 1800 s, the 30 minutes expected below.
  capped.games = {game(0, 6, 1806, Outcome::Unfinished)};
  capped.games[0].score = 900;
  lost.bars = {{3, 0.0}, {3, 2.0}, {5, std::nullopt}};
  capped.bars = {{3, 4.0}, {5, 1.0}};
  const std::vector<const RunRecord*> runs{&lost, &capped};
  const EndlessStats e = endlessStats(runs);
  EXPECT_EQ(e.minutes, (std::vector<double>{2, 30}));
  EXPECT_EQ(e.scores, (std::vector<double>{40, 900}));
  EXPECT_EQ(e.capped, 1);
  EXPECT_EQ(e.lostAt, (std::vector<double>{2}));
  // The capped run plays on to the cap although its game's clock stops short of 30 minutes.
  EXPECT_DOUBLE_EQ(stillPlaying(e, 1), 1);
  // At 2.5 minutes the run lost at 2 is out and the capped one remains, so half are still playing.
  EXPECT_DOUBLE_EQ(stillPlaying(e, 2.5), 0.5);
  EXPECT_DOUBLE_EQ(stillPlaying(e, 30), 0.5);
  const BarStats b = barStats(runs);
  EXPECT_EQ(b.seconds.at(3), (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(b.total.at(5), 2);
  EXPECT_EQ(b.never.at(5), 1);
  // A length whose bars all became spellable has no entry in never, not a zero, so calling at()
  // for it would throw.
  EXPECT_FALSE(b.never.count(3));
}
