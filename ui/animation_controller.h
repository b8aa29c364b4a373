#pragma once
// A scene object's animation states, played by name (the game-over screens' balloon
// splash plays "BalloonSplash").
//
// The engine has no keyframe animation yet: playing a state records it (for the trace and
// tests) and raises onPlay, so the scene can hang a tween on it. The screens issue
// completes the splash itself.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace letterloft {

class AnimationController final : public engine::Component {
 public:
  void Play(const std::string& stateName);

  // The last state played (empty before the first) and how many plays there were.
  [[nodiscard]] const std::string& lastState() const { return _lastState; }
  [[nodiscard]] int playCount() const { return _playCount; }

  engine::Event<const std::string&> onPlay;

 private:
  std::string _lastState;
  int _playCount = 0;
};

}  // namespace letterloft
