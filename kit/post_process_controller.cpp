/*
 * Plays a timed lens distortion pulse as a routine hosted by the controller, which publishes
 * itself in Instance while it is awake.
 */
#include "kit/post_process_controller.h"

#include "engine/core/static_reset.h"
#include "engine/loop/time.h"

namespace kit {

PostProcessController* PostProcessController::Instance = nullptr;

ENGINE_STATIC_RESET(KitPostProcessController) { PostProcessController::Instance = nullptr; }

namespace {

engine::Routine pulse(engine::Ref<engine::PostProcessLayer> layer,
                      std::shared_ptr<engine::LensDistortion> lens, engine::AnimationCurve curve) {
  constexpr float duration = PostProcessController::kPulseDuration;
  if (engine::PostProcessLayer* l = layer.get()) l->setEnabled(true);
  float t = 0;
  co_await engine::NextFrame{};
  while (t < duration) {
    t += engine::Time::deltaTime();
    if (lens)
      lens->intensity = curve.Evaluate(t / duration) * PostProcessController::kPulseStrength;
    co_await engine::NextFrame{};
  }
  if (lens) lens->intensity = 0;
  // Looked up again because the layer may have been destroyed during the waits.
  if (engine::PostProcessLayer* l = layer.get()) l->setEnabled(false);
}

}  // namespace

void PostProcessController::awake() { Instance = this; }

void PostProcessController::onDestroy() {
  // A controller that woke later may have taken over Instance; destroying the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void PostProcessController::lensDistortion() {
  std::shared_ptr<engine::PostProcessProfile> profile = postProcessProfile;
  if (!profile && postProcessLayer) profile = postProcessLayer->profile;
  // The aliasing constructor points at the settings inside the profile but shares ownership of the
  // whole profile, so the routine's copy keeps it alive. With no profile the pulse only switches
  // the layer.
  _lensDistortion = profile
                        ? std::shared_ptr<engine::LensDistortion>(profile, &profile->lensDistortion)
                        : nullptr;
  (void)startRoutine(pulse(postProcessLayer, _lensDistortion, lensCurve));
}

}  // namespace kit
