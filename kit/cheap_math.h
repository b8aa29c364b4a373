#pragma once
// Table sine and cosine: one lookup, no interpolation, so the error is at most one table
// step (6.2831855e-4 radians with the default 10000 slices). Angles wrap every full turn;
// negative angles wrap too.
#include <vector>

#include "engine/core/math.h"

namespace kit {

class CheapMath {
 public:
  // Entries in one full turn. Set it before Init and leave it after.
  static int slices;
  static std::vector<float> sinArray, cosArray;
  static float step;  // radians per entry

  // Builds the tables. Sin and Cos build them on first use if nobody called Init.
  static void Init();
  [[nodiscard]] static float Sin(float angle);
  [[nodiscard]] static float Cos(float angle);
  // Rotation about the vertical axis with the exact sine and cosine; y becomes 0.
  [[nodiscard]] static engine::Vec3 Rotate(engine::Vec3 v, float angle);

 private:
  [[nodiscard]] static int index(float angle);
};

}  // namespace kit
