#pragma once
// Timing constants shared by the game's presentation (seconds).

namespace letterloft {

struct Constants {
  Constants() = delete;
  static constexpr float transitionTime = 0.2f;
  static constexpr float sleepTime = 0.8f;
};

}  // namespace letterloft
