#pragma once
// Pulses the camera's lens distortion when the slow-down power-up fires: the layer is
// switched on, the intensity follows lensCurve × 80 over 0.7 scaled seconds, and then the
// intensity goes back to exactly 0 and the layer is switched off.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/render/post_process.h"

namespace kit {

class PostProcessController final : public engine::Component {
 public:
  static PostProcessController* Instance;

  // Authored with the scene. When no profile is given, the layer's own profile is used.
  engine::Ref<engine::PostProcessLayer> postProcessLayer;
  std::shared_ptr<engine::PostProcessProfile> postProcessProfile;
  // Evaluated on [0, 1].
  engine::AnimationCurve lensCurve;

  // Starts the pulse (hosted here; a second call while one runs starts a second pulse).
  void lensDistortion();

  // Seconds of scaled time that one pulse lasts.
  static constexpr float kPulseDuration = 0.7f;
  // Intensity at a curve value of 1.
  static constexpr float kPulseStrength = 80.0f;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // Aliases into the profile, which it keeps alive.
  std::shared_ptr<engine::LensDistortion> _lensDistortion;
};

}  // namespace kit
