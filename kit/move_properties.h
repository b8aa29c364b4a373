#pragma once
// The start and end values a tween moves between: the object's transform values, and
// its layout rectangle's values when it has one.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

namespace kit {

struct ObjectProperties {
  engine::Ref<engine::GameObject> obj;
  engine::Vec3 startPosition, endPosition;  // world
  engine::Vec3 startLocalPosition, endLocalPosition;
  engine::Vec3 startScale, endScale;  // local
  // World rotation, captured when the tween is made and never animated.
  engine::Quat startRotation, endRotation;

  // Every value read from `o`, as both start and end.
  [[nodiscard]] static ObjectProperties capture(engine::GameObject& o);
};

struct RectProperties {
  // The object's layout rectangle, or null. It belongs to the object, so it is valid only
  // while ObjectProperties::obj is alive; the tween tests that first.
  engine::RectTransform* rect = nullptr;
  engine::Vec2 startPosition, endPosition;  // anchored position
  engine::Vec2 startAnchMin, startAnchMax, startPivot;
  engine::Vec2 endAnchMin, endAnchMax, endPivot;
  engine::Vec2 startSize, endSize;  // size delta

  // Every value read from `o`'s rectangle, as both start and end; empty without one.
  [[nodiscard]] static RectProperties capture(engine::GameObject& o);
};

}  // namespace kit
