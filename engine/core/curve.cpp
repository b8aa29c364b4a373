#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

// Stable, so keys authored at the same time keep their order (a jump in value).
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(), earlier);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void AnimationCurve::addKey(Keyframe k) {
  _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), k, earlier), k);
}

// Cubic Hermite on the segment holding t, with the tangents (value per unit of time)
// scaled by the segment's length. An infinite tangent means a step: the segment holds
// its first key's value.
float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0;
  const Keyframe& first = _keys.front();
  const Keyframe& last = _keys.back();
  if (std::isnan(t) || t <= first.time) return first.value;
  if (t >= last.time) return last.value;
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                     [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
