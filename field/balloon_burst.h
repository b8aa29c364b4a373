#pragma once
// The burst shown where a balloon popped: a ring of scraps in the balloon's colour that
// fly out and fade, in real time, then remove their object. Inactive in the template;
// the balloon detaches and activates it at the pop.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace letterloft {

class BalloonBurst final : public engine::Component {
 public:
  // How far the scraps fly (local units) and for how long (seconds of real time).
  float radius = 0.9f;
  float time = 0.3f;

  // Tints every scrap (the balloon's colour, set before activation).
  void setColor(engine::Color color);
  [[nodiscard]] float elapsed() const { return _elapsed; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  float _elapsed = 0;
};

}  // namespace letterloft
