/*
 * Sends each level milestone once per installation and each score checkpoint once per endless
 * game. The level path is guarded by a flag kept in FlagShip, the score path by the text in
 * LoggedScores, which the new-game handler empties. Both entry points test the game mode first, so
 * a run feeds only one of the two paths.
 */
#include "services/analytics.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "game/flag_ship.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "services/analytics_sdk.h"
#include "services/sdks.h"

namespace letterloft {

std::string Analytics::LoggedScores;

ENGINE_STATIC_RESET(Analytics) { Analytics::LoggedScores.clear(); }

void Analytics::start() {
  if (GameConfig::Mode != GameType::Endless || !GameManager::Instance) return;
  engine::Ref<Analytics> self(this);
  // The handler holds an engine::Ref and tests it before use, since the event may fire when this
  // component is gone.
  GameManager::Instance->onNewGame.add([self] {
    if (self) self->handleNewGame();
  });
}

void Analytics::handleNewGame() { LoggedScores.clear(); }

bool Analytics::isLevelMilestone(int level) {
  // The range test comes first because shifting a 64-bit value by a negative count or by 64 or
  // more is undefined.
  if (level >= 0 && level < 64 && ((kLevelMask >> level) & 1u)) return true;
  return level == 101 || level == 501;
}

void Analytics::LevelReached() {
  if (GameConfig::Mode != GameType::Normal) return;
  const int level = PrefsManager::GetLevel();
  if (!isLevelMilestone(level)) return;
  const std::string flag = kLevelFlag + std::to_string(level);
  if (FlagShip::GetFlag(flag)) return;
  engine::Debug::Log("log level " + std::to_string(level));
  Sdks::analytics().LogEvent(kLevelEvent + std::to_string(level));
  // Set after the event, so a repeated call at the same level stops at the flag test above.
  FlagShip::SetFlag(flag);
}

void Analytics::ScoreReached(std::int32_t score) {
  if (GameConfig::Mode == GameType::Endless) CheckScore(score);
}

// The walk stops at the first checkpoint not passed, so every lower one is in
// LoggedScores before a higher one is looked for: "10" never matches inside "100|".
void Analytics::CheckScore(std::int32_t s) {
  // With "10|" logged and a score of 60, 10 is skipped, 50 is sent and the record becomes
  // "10|50|"; 100 ends the walk. A score of exactly 50 does not send 50.
  for (const std::int32_t c : ScoreCheckpoints) {
    if (c >= s) return;
    const std::string text = std::to_string(c);
    if (LoggedScores.find(text) != std::string::npos) continue;
    engine::Debug::Log("log score " + text);
    Sdks::analytics().LogEvent(kScoreEvent + text);
    LoggedScores += text + "|";
  }
}

}  // namespace letterloft
