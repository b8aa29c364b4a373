#include "services/analytics.h"

namespace letterloft {

void Analytics::LevelReached() {}

void Analytics::ScoreReached(int /*score*/) {}

}  // namespace letterloft
