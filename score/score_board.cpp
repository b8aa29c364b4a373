#include "score/score_board.h"

#include "engine/core/prefs.h"
#include "engine/core/static_reset.h"
#include "game/prefs_manager.h"

namespace letterloft {

ScoreBoard* ScoreBoard::Instance = nullptr;
float ScoreBoard::Multiplier = 1.0f;

ENGINE_STATIC_RESET(ScoreBoard) {
  ScoreBoard::Instance = nullptr;
  ScoreBoard::Multiplier = 1.0f;
}

void ScoreBoard::awake() {
  Multiplier = 1.0f;
  Instance = this;
}

void ScoreBoard::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

int ScoreBoard::GetHighScore() { return engine::Prefs::GetInt(PrefsManager::kHighScore, 0); }

void ScoreBoard::SetHighScore(int s) { engine::Prefs::SetInt(PrefsManager::kHighScore, s); }

bool ScoreBoard::CheckHighScore(int s) {
  if (GetHighScore() >= s) return false;
  SetHighScore(s);
  return true;
}

}  // namespace letterloft
