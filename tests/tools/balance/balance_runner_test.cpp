#include "tools/balance/balance_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace letterloft::balance;

TEST(BalanceRunnerTest, JobsCoverEveryTuningPlayerModeAndSeed) {
  BalanceConfig c;
  c.seeds = 3;
  c.tunings.push_back({"tuned", {"max_spawn_time=1.2"}});
  const auto jobs = jobsOf(c);
  ASSERT_EQ(jobs.size(), 2u * 3 * 2 * 3);
  EXPECT_EQ(jobs.front().profile, "novice");
  EXPECT_FALSE(jobs.front().endless);
  EXPECT_EQ(jobs.back().tuning, 1);
  EXPECT_EQ(jobs.back().profile, "expert");
  EXPECT_TRUE(jobs.back().endless);
  EXPECT_EQ(jobs.back().seed, 3u);
  c.profiles = {"casual"};
  EXPECT_EQ(jobsOf(c).size(), 2u * 2 * 3);
}

// Two short games, each in a worker process of its own, come back as records in job order.
TEST(BalanceRunnerTest, WorkersPlayTheGamesAndHandBackTheirRecords) {
  BalanceConfig c;
  c.seeds = 1;
  c.jobs = 2;
  c.profiles = {"expert"};
  c.normalMinutes = 1.5;
  c.endlessCapMinutes = 1;
  const auto dir = std::filesystem::path(::testing::TempDir()) / "letterloft_balance_runner";
  std::string error;
  const auto runs = runAll(c, dir, error);
  ASSERT_TRUE(runs) << error;
  ASSERT_EQ(runs->size(), 2u);
  const RunRecord& normal = (*runs)[0];
  const RunRecord& endless = (*runs)[1];
  EXPECT_FALSE(normal.endless);
  EXPECT_TRUE(endless.endless);
  // A first launch: the first game is level 0, and the expert wins it in a minute and a half.
  ASSERT_FALSE(normal.games.empty());
  EXPECT_EQ(normal.games[0].level, 0);
  EXPECT_EQ(normal.games[0].outcome, GameRecord::Outcome::Won);
  EXPECT_GE(normal.bars.size(), 3u);
  EXPECT_FALSE(normal.spawned.empty());
  EXPECT_GT(normal.bot.at("presses"), 10);
  EXPECT_NEAR(endless.seconds, 5.5 + 60, 0.1);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}
