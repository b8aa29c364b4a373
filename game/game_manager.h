#pragma once
// The game session. Only the shared state that other components read is here so far.
#include <memory>

#include "game/game.h"

namespace letterloft {

class GameManager {
 public:
  // The current level plan; replaced at every new game and kept on resume.
  static std::unique_ptr<letterloft::Game> Game;
  static bool IsPlaying;
};

}  // namespace letterloft
