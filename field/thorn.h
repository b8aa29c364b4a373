#pragma once
// The spike line below the pile of balloons. It rises a step for each wrong word (a
// quarter for a removed letter), goes down a step with the red power but never below its
// start, and pulses its red line while the lowest touched balloon is within 4 units.
// The layer-9 trigger that ends the game rides on it (see the balloon's onTriggerEnter).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/loop/routine.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace letterloft {

class Thorn final : public engine::Component {
 public:
  // Local units of the thorn's parent per step of RaiseThorn's amount.
  static constexpr float StepHeight = 50.0f;
  // Seconds (game time) of a raise, of each half of a warning pulse.
  static constexpr float RaiseTime = 0.5f;
  static constexpr float PulseTime = 0.8f;

  // The moving spike line (only its local y changes) and the warning line (only its
  // colour changes). Scene-wired.
  engine::Transform* thornTransform = nullptr;
  engine::SpriteRenderer* redLine = nullptr;
  // Local position of thornTransform when the component woke: the reset position.
  engine::Vec3 redLinePosOrg;
  // Local y of thornTransform when the component started: the lowest a raise may reach.
  float startThornPoint = 0;

  void Replace(float colliderPar);
  // Moves the thorn by amount x 50 local units over 0.5 s; the caller hosts the routine
  // (the board coordinator runs it on itself).
  [[nodiscard]] engine::Routine RaiseThorn(float amount);
  void ResetPosition();

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Routine warning();
  engine::Routine pulse();
};

}  // namespace letterloft
