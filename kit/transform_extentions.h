#pragma once
// Resets a transform placed under a new parent: unit scale, then zero local position.
// Rotation is left as it is.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace kit {

class TransformExtentions {
 public:
  static void ResetTransform(engine::Transform& t) {
    t.setLocalScale({1, 1, 1});
    t.setLocalPosition({0, 0, 0});
  }
  static void ResetTransform(engine::GameObject& g) { ResetTransform(g.transform()); }
};

}  // namespace kit
