#pragma once
// Full-screen post-processing: a lens distortion drawn by the renderer when a camera's
// post-process layer is enabled and its profile has a non-zero intensity.
#include <memory>

#include "engine/core/component.h"

namespace engine {

struct LensDistortion {
  float intensity = 0;  // -100..100; positive bulges the middle out
};

// Settings shared by the layers that use it (authored with the scene).
struct PostProcessProfile {
  LensDistortion lensDistortion;
};

// Put next to the Camera. While enabled on an active object, the renderer applies
// `profile` (the first such layer to wake, when there are several).
class PostProcessLayer final : public Component {
 public:
  std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();
  // The intensity the renderer uses this frame, clamped to -100..100 (0 when no layer is
  // on).
  [[nodiscard]] static float activeLensDistortion();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace engine
