#pragma once
// Shrinks the main camera's viewport from below by the banner's band, so the play view
// ends above the banner ad; with ads switched off ("ad_status" 1) the camera keeps the
// whole screen. Computed once, when the component wakes.
//
// The camera's band is d x 32 pixels on a screen at most 400 density-independent units
// tall and d x 60 otherwise, plus the bottom inset of the safe area (d: BannerSize's
// density factor).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace letterloft {

class CameraController final : public engine::Component {
 public:
  static constexpr float kBannerUnits = 60;

  // The main camera, authored with the scene.
  engine::Ref<engine::Camera> mainCam;

  // The same densities and tablet rule as BannerSize (they forward to it).
  [[nodiscard]] static engine::Vec2 GetDPI();
  [[nodiscard]] static bool isItTablet(engine::Vec2 androidDPI);
  // The camera's band in screen pixels.
  [[nodiscard]] static float BannerHeight();
  // The bottom edge of the screen's safe area (its bottom inset), in pixels.
  [[nodiscard]] static float SafeAreaAddition();
  // Sets mainCam's viewport: the whole screen with no ads, else full width from
  // BannerHeight() pixels above the bottom edge up to the top.
  void SetCamera();

  // Raised with the viewport (fractions of the screen) each time SetCamera sets one.
  static engine::Event<engine::Rect> onCameraSet;

 protected:
  void awake() override { SetCamera(); }
};

}  // namespace letterloft
