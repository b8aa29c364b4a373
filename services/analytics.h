#pragma once
// Analytics milestones, the only analytics events the game sends (parameterless, through
// the back-end SDK's analytics, AnalyticsSdk):
//   "Level_Reached_" + L   normal mode, when the stored level L becomes 6, 11, 21, 51, 101
//                          or 501; once per installation for each (a one-shot flag
//                          "log_level" + L)
//   "Score_Reached_" + c   endless mode, when the score passes a checkpoint c (strictly
//                          above it); once per game for each
//
// The component only resets the per-game record at every new endless game; the two
// entry points are static and work without it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace letterloft {

class Analytics final : public engine::Component {
 public:
  // Ascending.
  static constexpr std::array<std::int32_t, 7> ScoreCheckpoints{10, 50, 100, 150, 250, 400, 800};
  // The stored levels 6, 11, 21 and 51 as bits of a mask over 0..51; 101 and 501 are
  // tested on their own.
  static constexpr std::uint64_t kLevelMask = 0x8000000200840ULL;
  static constexpr const char* kLevelFlag = "log_level";
  static constexpr const char* kLevelEvent = "Level_Reached_";
  static constexpr const char* kScoreEvent = "Score_Reached_";

  // The checkpoints reported in the current endless game, each as its decimal text and
  // "|" ("10|50|"). Emptied at every new endless game.
  static std::string LoggedScores;

  // The progress store calls this right after it has stored an advanced level.
  static void LevelReached();
  // The score board calls this after every change of the score, with the new total.
  // Endless mode only; nothing in the normal mode.
  static void ScoreReached(std::int32_t score);
  // Reports every checkpoint below `s` not yet reported in this game, in ascending order.
  static void CheckScore(std::int32_t s);

  void handleNewGame();

 protected:
  void start() override;

 private:
  [[nodiscard]] static bool isLevelMilestone(int level);
};

}  // namespace letterloft
