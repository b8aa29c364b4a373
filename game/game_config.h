#pragma once
// The game mode of the whole process. Set once when the game session wakes (from remote
// configuration); a developer toggle may set it too.
#include "game/game.h"

namespace letterloft {

class GameConfig {
 public:
  GameConfig() = delete;

  // Normal (the initial value) plays levels of planned word lengths; Endless draws
  // lengths at random and never wins a level.
  static GameType Mode;
};

}  // namespace letterloft
