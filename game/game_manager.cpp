/*
 * Defines the shared plan and playing flag, and returns both to their starting values on a static
 * reset.
 */
#include "game/game_manager.h"

#include "engine/core/static_reset.h"

namespace letterloft {

std::unique_ptr<letterloft::Game> GameManager::Game = std::make_unique<letterloft::Game>();
bool GameManager::IsPlaying = false;

ENGINE_STATIC_RESET(GameManager) {
  GameManager::Game = std::make_unique<letterloft::Game>();
  GameManager::IsPlaying = false;
}

}  // namespace letterloft
