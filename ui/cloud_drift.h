#pragma once
// A cloud that drifts across the sky: its object moves along x at `speed` world units a
// second of real time (the sky does not slow down with the game) and comes back in at one
// edge of the span when it has left at the other. It drifts only while a game is played.
#include "engine/core/component.h"

namespace letterloft {

class CloudDrift final : public engine::Component {
 public:
  float speed = 0.12f;
  // The x range the cloud's centre wraps in (world units): the view and the cloud's width.
  float minX = -8, maxX = 8;

 protected:
  void update() override;
};

}  // namespace letterloft
