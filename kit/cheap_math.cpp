#include "kit/cheap_math.h"

#include <cmath>
#include <limits>

#include "engine/core/static_reset.h"

namespace kit {

namespace {
constexpr int kDefaultSlices = 10000;
constexpr float kFullTurn = 6.2831855f;
}  // namespace

int CheapMath::slices = kDefaultSlices;
std::vector<float> CheapMath::sinArray;
std::vector<float> CheapMath::cosArray;
float CheapMath::step = 0;

ENGINE_STATIC_RESET(KitCheapMath) {
  CheapMath::slices = kDefaultSlices;
  CheapMath::sinArray.clear();
  CheapMath::cosArray.clear();
  CheapMath::step = 0;
}

// The last entry holds the values of a full turn (0 and 1), not those of slices − 1 steps.
void CheapMath::Init() {
  if (slices < 1) slices = 1;
  step = kFullTurn / static_cast<float>(slices);
  sinArray.assign(static_cast<std::size_t>(slices), 0.0f);
  cosArray.assign(static_cast<std::size_t>(slices), 0.0f);
  for (int i = 0; i < slices - 1; ++i) {
    sinArray[static_cast<std::size_t>(i)] = std::sin(step * static_cast<float>(i));
    cosArray[static_cast<std::size_t>(i)] = std::cos(step * static_cast<float>(i));
  }
  sinArray.back() = 0;
  cosArray.back() = 1;
}

// floor(angle / step), wrapped into [0, slices) also for negative angles.
int CheapMath::index(float angle) {
  if (sinArray.size() != static_cast<std::size_t>(slices) || slices < 1) Init();
  const double i = std::floor(angle / step);  // the division in float, as the table was built
  const double wrapped = std::fmod(i, static_cast<double>(slices));
  const int k = static_cast<int>(wrapped);
  return k < 0 ? k + slices : k;
}

float CheapMath::Sin(float angle) {
  if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
  return sinArray[static_cast<std::size_t>(index(angle))];
}

float CheapMath::Cos(float angle) {
  if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
  return cosArray[static_cast<std::size_t>(index(angle))];
}

engine::Vec3 CheapMath::Rotate(engine::Vec3 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.z * s, 0, v.x * s + v.z * c};
}

}  // namespace kit
