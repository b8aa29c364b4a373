// Analytics milestones: the level events once per installation, the score checkpoints
// once per endless game, and the simulated SDK's event log file.
#include "services/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/prefs.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/moves.h"
#include "services/simulated/simulated_analytics_sdk.h"
#include "services/simulated/simulated_remote_config.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using letterloft::Analytics;
using letterloft::GameConfig;
using letterloft::GameType;
using letterloft::PrefsManager;
using letterloft::SimulatedAnalyticsSdk;
using Names = std::vector<std::string>;

// Collects the names of sent events in order, so the tests compare whole lists and notice extra or
// repeated events as well as absent ones.
class AnalyticsTest : public ServicesTest {
 protected:
  AnalyticsTest() {
    // The once-per-installation flags live in the prefs, so a store in memory keeps flags from
    // earlier runs on disk out of the tests.
    engine::Prefs::openInMemory();
    SimulatedAnalyticsSdk::onEvent += [this](const std::string& name) { sent.push_back(name); };
  }

  // The stored level becomes `level`, as a win stores it.
  static void reachLevel(int level) {
    // The last step is an increment, as after a win: for level 6 the store is set to 5 and then 1
    // is added.
    PrefsManager::SetLevel(level - 1);
    PrefsManager::AddLevel(1);
  }

  Names sent;
};

TEST_F(AnalyticsTest, OnlyTheMilestoneLevelsAreReported) {
  struct Case {
    int level;
    bool sends;
  };
  // The milestones lie one above 5, 10, 20, 50, 100 and 500; the round numbers themselves send
  // nothing. All cases share one store, so a milestone may appear only once in this list.
  for (const Case& c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{7, false},
                        Case{11, true}, Case{21, true}, Case{50, false}, Case{51, true},
                        Case{52, false}, Case{63, false}, Case{64, false}, Case{100, false},
                        Case{101, true}, Case{500, false}, Case{501, true}, Case{502, false}}) {
    sent.clear();
    reachLevel(c.level);
    EXPECT_EQ(sent, c.sends ? Names{"Level_Reached_" + std::to_string(c.level)} : Names{})
        << "level " << c.level;
  }
}

TEST_F(AnalyticsTest, ALevelMilestoneIsSentOncePerInstallation) {
  reachLevel(6);
  EXPECT_TRUE(log.contains("log level 6"));
  // This stored flag, not the level, is what stops the second event when level 6 is reached again
  // below.
  EXPECT_EQ(engine::Prefs::GetInt("one_shotlog_level6", 0), 1);
  PrefsManager::SetLevel(2);  // replayed from a lower stored level
  reachLevel(6);
  EXPECT_EQ(sent, Names{"Level_Reached_6"});
}

TEST_F(AnalyticsTest, TheEndlessModeSendsNoLevelEvent) {
  GameConfig::Mode = GameType::Endless;
  reachLevel(6);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(engine::Prefs::GetInt("one_shotlog_level6", 0), 0)
      << "still to be sent in a normal game";
}

TEST_F(AnalyticsTest, ACheckpointCountsOnceTheScoreIsAboveIt) {
  GameConfig::Mode = GameType::Endless;
  // The comparison is strict: 10 does not pass the checkpoint at 10, 11 does.
  Analytics::ScoreReached(10);
  EXPECT_TRUE(sent.empty());
  Analytics::ScoreReached(11);
  EXPECT_EQ(sent, Names{"Score_Reached_10"});
  EXPECT_TRUE(log.contains("log score 10"));
  Analytics::ScoreReached(12);
  EXPECT_EQ(sent.size(), 1u) << "once per game";
}

TEST_F(AnalyticsTest, AJumpSendsEveryPassedCheckpointInOrder) {
  GameConfig::Mode = GameType::Endless;
  // 40 passes only the checkpoint at 10. Clearing `sent` then empties the test's list but not the
  // record in Analytics, so 10 is not sent again by the jump to 260.
  Analytics::ScoreReached(40);
  sent.clear();
  Analytics::ScoreReached(260);
  EXPECT_EQ(sent, (Names{"Score_Reached_50", "Score_Reached_100", "Score_Reached_150",
                         "Score_Reached_250"}));
  // The record still begins with 10 from the first call, and each checkpoint is followed by a bar.
  EXPECT_EQ(Analytics::LoggedScores, "10|50|100|150|250|");
  Analytics::ScoreReached(100000);
  EXPECT_EQ(sent.size(), 6u) << "400 and 800 follow; nothing past the last checkpoint";
}

TEST_F(AnalyticsTest, TheNormalModeSendsNoScoreEvent) {
  // The mode is left as the fixture has it. In an endless game 1000 would pass all the checkpoints
  // up to 800.
  Analytics::ScoreReached(1000);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Analytics::LoggedScores.empty());
}

TEST_F(AnalyticsTest, ANewEndlessGameSendsTheCheckpointsAgain) {
  // Here the endless mode comes from the remote value, which has to be in place before the session
  // is created.
  letterloft::SimulatedRemoteConfig::setActiveValue("game_mode", "endless");
  engine::createGameObject("hosts").addComponent<kit::Moves>();
  auto& session = engine::createGameObject("GameManager").addComponent<letterloft::GameManager>();
  engine::createGameObject("Analytics").addComponent<Analytics>();
  engine.frame();  // started: subscribed to the new game
  Analytics::ScoreReached(60);
  // The new game empties the record of sent checkpoints. 60 had passed 10 and 50; afterwards 11
  // passes 10 again but not 50, which gives three events in all.
  session.onNewGame();
  Analytics::ScoreReached(11);
  EXPECT_EQ(sent, (Names{"Score_Reached_10", "Score_Reached_50", "Score_Reached_10"}));
}

TEST_F(AnalyticsTest, EventsAreAppendedToTheLogFileOneJsonLineEach) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "letterloft_analytics_log";
  // The log is appended to, so lines left by an earlier run would break the comparison below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "analytics.jsonl";
  SimulatedAnalyticsSdk::setLogPath(file.string());
  reachLevel(6);
  // Moves the engine clock from 0 to 0.5, which shows as the second line's time, written with four
  // decimals.
  engine.runFor(0.5);
  reachLevel(11);
  // Read while the SDK is still in use, so each line must have reached the file by the time its
  // event has been sent.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{R"({"t":0.0000,"name":"Level_Reached_6"})",
                                             R"({"t":0.5000,"name":"Level_Reached_11"})"}));
}

TEST_F(AnalyticsTest, AnUnwritableLogFileIsOneErrorLineAndTheEventsStayInMemory) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "letterloft_analytics_missing";
  // The folder is removed and not created again, so the log file cannot be opened.
  std::filesystem::remove_all(dir);
  SimulatedAnalyticsSdk::setLogPath((dir / "analytics.jsonl").string());
  reachLevel(6);
  reachLevel(11);
  int errors = 0;
  for (const std::string& line : log.lines())
    if (line.find("event log") != std::string::npos) ++errors;
  // Two events meet the same unwritable file, yet the error is logged once; both still reach the
  // SDK's list and the subscriber.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(SimulatedAnalyticsSdk::events().size(), 2u);
  EXPECT_EQ(sent, (Names{"Level_Reached_6", "Level_Reached_11"}));
}

}  // namespace
}  // namespace services_test
