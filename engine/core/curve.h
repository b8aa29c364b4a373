#pragma once
// Authored easing curve: keyframes with in and out tangents; cubic Hermite between keys,
// held at the first and last key's values outside them. An empty curve is "not set".
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope (value per unit of time) arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1), held outside.
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Smooth step from (t0, v0) to (t1, v1) with flat tangents.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  [[nodiscard]] float Evaluate(float t) const;
  [[nodiscard]] float operator()(float t) const { return Evaluate(t); }
  [[nodiscard]] bool isSet() const { return !_keys.empty(); }
  explicit operator bool() const { return isSet(); }
  [[nodiscard]] const std::vector<Keyframe>& keys() const { return _keys; }
  void addKey(Keyframe k);  // kept sorted by time

 private:
  std::vector<Keyframe> _keys;
};

// A float-to-float shaping function (tweens and colour transitions carry one).
using Ease = std::function<float(float)>;

}  // namespace engine
