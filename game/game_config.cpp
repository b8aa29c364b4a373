/*
 * Holds the process-wide game mode, which starts and resets to Normal.
 */
#include "game/game_config.h"

#include "engine/core/static_reset.h"

namespace letterloft {

GameType GameConfig::Mode = GameType::Normal;

ENGINE_STATIC_RESET(GameConfig) { GameConfig::Mode = GameType::Normal; }

}  // namespace letterloft
