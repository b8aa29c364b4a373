/*
 * Turns a polar range and angle into plane coordinates; the 3D form builds on the 2D one.
 */
#include "kit/vector_extentions.h"

#include "kit/cheap_math.h"

namespace kit {

engine::Vec2 VectorExtentions::CreateVector2(float range, float angle) {
  return {CheapMath::Cos(angle) * range, -CheapMath::Sin(angle) * range};
}

engine::Vec3 VectorExtentions::CreateVector3(float range, float angle) {
  const engine::Vec2 v = CreateVector2(range, angle);
  return {v.x, v.y, 0};
}

}  // namespace kit
