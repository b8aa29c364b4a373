#pragma once
// Analytics milestones: the level reached (normal mode, once per installation for a few
// levels) and the score passed (endless mode, once per game).
//
// Stand-in until the analytics issue brings the back-end SDK's event log: the two entry
// points exist so the progress store and the score board can report, and record nothing.
#include "engine/core/component.h"

namespace letterloft {

class Analytics final : public engine::Component {
 public:
  // The progress store calls this right after it has stored an advanced level.
  static void LevelReached();
  // The score board calls this after every change of the score, with the new total.
  static void ScoreReached(int score);
};

}  // namespace letterloft
