#pragma once
// Full-screen post-processing: a lens distortion drawn by the renderer when a camera's
// post-process layer is enabled and its profile has a non-zero intensity.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct LensDistortion {
  float intensity = 0;  // -100..100; positive bulges the middle out
  // The interface element whose rectangle is warped (the play field between the bars);
  // the rest of the picture stays as drawn. Empty: the whole picture.
  Ref<GameObject> area;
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
  // The window-pixel rectangle that the active layer warps (x, y = top-left); empty (0 x
  // 0) when it warps the whole picture or no layer is on.
  [[nodiscard]] static Rect activeLensArea();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace engine
