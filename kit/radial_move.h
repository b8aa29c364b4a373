#pragma once
// Moves an object along an arc around an anchor object: angle and distance from the
// anchor go from their start to their end values over animTime real seconds.
//
// Angles are radians measured clockwise from +x with y up: angle θ lies in the direction
// (cos θ, −sin θ) from the anchor, the convention of VectorExtentions::CreateVector2.
#include <cstdint>

#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kit {

enum class RotationDirection : std::int32_t { Clockwise = 1, CounterClockwise = -1 };

class RadialMove {
 public:
  // Captures o's current offset from a (in the x-y plane) as both start and end.
  RadialMove(engine::GameObject& o, engine::GameObject& a);

  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::GameObject> anchor;
  float startAngle = 0, endAngle = 0;  // radians
  float startRange = 0, endRange = 0;  // world units from the anchor
  float animTime = 0;                  // real seconds
  float delay = 0;                     // scaled seconds
  engine::AnimationCurve curveRange, curveAngle;
  // 0 until setDirection is called.
  RotationDirection direction = static_cast<RotationDirection>(0);

  // Start (end) range and angle of the world point p, relative to the anchor.
  void setStart(engine::Vec3 p);
  void setEnd(engine::Vec3 p);
  // Unwraps endAngle so that the turn goes the way `d` says.
  void setDirection(RotationDirection d);
  // Starts the move on Moves::instance with a copy of this record.
  void start() const;

 private:
  [[nodiscard]] engine::Vec2 offsetOf(engine::Vec3 p) const;
};

}  // namespace kit
