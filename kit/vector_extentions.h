#pragma once
// Polar to plane, by table (CheapMath): angle θ clockwise from +x with y up.
#include "engine/core/math.h"

namespace kit {

class VectorExtentions {
 public:
  // (cos θ · range, −sin θ · range).
  [[nodiscard]] static engine::Vec2 CreateVector2(float range, float angle);
  // The same with z = 0.
  [[nodiscard]] static engine::Vec3 CreateVector3(float range, float angle);
};

}  // namespace kit
