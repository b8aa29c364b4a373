/*
 * Computes the main camera's viewport from the banner band and announces it through onCameraSet.
 * SetCamera divides BannerHeight's pixels by the screen height and starts the view at that
 * fraction. The density rules come from BannerSize; the large band height and the safe-area inset
 * are this class's own.
 */
#include "ui/camera_controller.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/platform/screen.h"
#include "game/prefs_manager.h"
#include "ui/banner_size.h"

namespace letterloft {

engine::Event<engine::Rect> CameraController::onCameraSet;

ENGINE_STATIC_RESET(CameraController) { CameraController::onCameraSet.clear(); }

engine::Vec2 CameraController::GetDPI() { return BannerSize::GetDPI(); }

bool CameraController::isItTablet(engine::Vec2 androidDPI) {
  return BannerSize::isItTablet(androidDPI);
}

float CameraController::BannerHeight() {
  const float d = BannerSize::DensityFactor(GetDPI());
  const auto h = static_cast<float>(engine::Screen::height());
  return BannerSize::BandFor(d, h, kBannerUnits) + SafeAreaAddition();
}

float CameraController::SafeAreaAddition() { return engine::Screen::safeArea().y; }

void CameraController::SetCamera() {
  // Without a camera the event is not raised either, so listeners cannot count on hearing it.
  if (!mainCam) return;
  engine::Rect view{0, 0, 1, 1};
  const auto h = static_cast<float>(engine::Screen::height());
  if (!PrefsManager::HasNoAds() && h > 0) {
    // A band taller than the screen (a tiny window) would turn the viewport inside out.
    const float band = std::clamp(BannerHeight() / h, 0.0f, 1.0f);
    // A band of 192 pixels on a screen 1920 tall gives 0.1, so the view starts at 0.1 and is 0.9
    // high.
    view = {0, band, 1, 1 - band};
  }
  mainCam->rect = view;
  onCameraSet.invoke(view);
}

}  // namespace letterloft
