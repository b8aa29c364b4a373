#pragma once
// The game-over screens' balloon splash: a burst of coloured balloons that fly out from
// the middle of the screen, drift up, swell and vanish, in about a second of real time
// (so a slowed or paused game does not hold it). It draws behind the screen's texts and
// buttons and takes no presses.
//
//   auto& splash = container.addComponent<BalloonSplash>();
//   splash.pieces.push_back({balloon, direction, distance, delay, size});  // authored
//   controller.addState("BalloonSplash", splash.state());
//
// Each balloon object is shown only while it flies; a CanvasGroup on it (optional)
// carries its fade.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "ui/animation_controller.h"

namespace letterloft {

class BalloonSplash final : public engine::Component {
 public:
  // One balloon's flight, in canvas units of its container (origin at its centre).
  struct Piece {
    engine::Ref<engine::GameObject> balloon;
    engine::Vec2 direction{0, 1};  // unit vector
    float distance = 500;          // how far it flies out
    float delay = 0;               // real seconds after the start
    float size = 1;                // full-size scale
  };
  // Fractions of a balloon's own flight: it swells in over the first part and bursts
  // (grows by half while it fades out) over the last.
  static constexpr float kSwellEnd = 0.18f;
  static constexpr float kBurstStart = 0.72f;

  std::vector<Piece> pieces;
  // Real seconds from the start to the last balloon vanishing.
  float duration = 1.1f;
  // Where the burst starts, relative to the container's centre.
  engine::Vec2 origin{0, 120};
  // Canvas units a balloon rises over its flight besides flying out.
  float drift = 160;

  // The animation as a state for an AnimationController.
  [[nodiscard]] AnimationController::State state();
  // Where a piece is and how it looks at `seconds` after the start.
  struct Pose {
    engine::Vec2 position;
    float scale = 0;
    float alpha = 0;
  };
  [[nodiscard]] Pose poseAt(const Piece& p, float seconds) const;

 private:
  static engine::Routine animate(engine::Ref<BalloonSplash> splash);
  void show(float seconds);
  void hide();
};

}  // namespace letterloft
