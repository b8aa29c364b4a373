#pragma once
// Sways a balloon's string: the points of its line swing sideways about where they hang,
// more towards the free end, on a slow wave of scaled time (so a slowed game sways slowly
// and a paused one stands still). The phase comes from where the balloon was when the
// sway started, so neighbours do not swing in step; no random number is drawn.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineRenderer;
}

namespace letterloft {

class StringSway final : public engine::Component {
 public:
  engine::LineRenderer* line = nullptr;
  float amplitude = 0.08f;  // local units at the free end
  float period = 2.4f;      // seconds of scaled time per swing

 protected:
  void start() override;
  void update() override;

 private:
  std::vector<engine::Vec3> _rest;
  float _phase = 0;
  double _t = 0;
};

}  // namespace letterloft
