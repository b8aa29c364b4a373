#pragma once
// Confetti over a screen while it shows (the win screen): small pieces in the balloon
// colours fall from above the top edge, sway and spin, in real time, and stop once they
// are all below the bottom edge. Each showing starts them again from the top. The pieces'
// places come from a fixed sequence, not from the game's random generator, so a seeded
// run draws the same confetti and plays the same game.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace letterloft {

class Confetti final : public engine::Component {
 public:
  int count = 70;
  engine::Vec2 area{1080, 1920};  // canvas units the pieces fall across
  float fallSpeed = 520;          // canvas units a second, on average
  std::vector<engine::Color> colors;

 protected:
  void onEnable() override;
  void update() override;

 private:
  struct Piece {
    engine::GameObject* object;
    engine::Vec2 start;
    float speed, sway, spin, phase;
  };
  void make();

  std::vector<Piece> _pieces;
  float _t = 0;
  bool _running = false;
};

}  // namespace letterloft
