#pragma once
// The endless mode's score board: the running score, the points of found words and
// popped balloons, and the stored high score.
//
// Partial: the stored high score and the instance are here, which the screens read; the
// counting, the point labels and the pulse come with the scoring issue.
#include <array>

#include "engine/core/component.h"

namespace letterloft {

class ScoreBoard final : public engine::Component {
 public:
  static ScoreBoard* Instance;
  // Factor applied to every score gain; 1 when the component wakes.
  static float Multiplier;
  // Points for a found word of 3, 4, ... 9, 10+ letters (n*n - n + 1, n = length - 2).
  static constexpr std::array<int, 8> Scores{1, 3, 7, 13, 21, 31, 43, 57};

  // Stored "high_score", 0 when absent.
  [[nodiscard]] static int GetHighScore();
  static void SetHighScore(int s);
  // Stores `s` when it beats the stored high score; true when it did.
  static bool CheckHighScore(int s);

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace letterloft
