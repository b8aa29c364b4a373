#include "ui/animation_controller.h"

namespace letterloft {

void AnimationController::Play(const std::string& stateName) {
  _lastState = stateName;
  ++_playCount;
  onPlay.invoke(stateName);
}

}  // namespace letterloft
