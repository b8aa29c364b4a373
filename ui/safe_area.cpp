/*
 * Fits one panel and its canvas scaler to the screen's safe area. awake() checks the screen, the
 * scaler and its reference resolution, and sets _fitted only when all three are usable; update()
 * then compares the screen and safe area with the last fit and refits on a difference. Both go
 * through fitPanel(), where calculate() must run before resizeArea() because it stores the area
 * that the anchors are made from. Listeners to onFitted therefore see finished values.
 */
#include "ui/safe_area.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/static_reset.h"
#include "engine/platform/screen.h"
#include "ui/banner_size.h"

namespace letterloft {

namespace {

engine::Vec2 screenSize() {
  return {static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

}  // namespace

engine::Event<const SafeArea&> SafeArea::onFitted;

ENGINE_STATIC_RESET(SafeArea) { SafeArea::onFitted.clear(); }

engine::Rect SafeArea::getArea() { return engine::Screen::safeArea(); }

void SafeArea::awake() {
  const engine::Vec2 screen = screenSize();
  if (screen.x <= 0 || screen.y <= 0) {
    engine::Debug::LogWarning("SafeArea: the screen has no size; the interface is not fitted");
    return;
  }
  screenRatio = screen.x / screen.y;
  if (!canvasScaler) {
    if (engine::GameObject* parent = gameObject().parentObject())
      canvasScaler = parent->getComponent<engine::Canvas>();
  }
  if (!canvasScaler) {
    engine::Debug::LogWarning(
        "SafeArea: no canvas scaler on the panel's parent; the interface is not fitted");
    return;
  }
  referenceResolution = canvasScaler->referenceResolution;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    engine::Debug::LogWarning(
        "SafeArea: the canvas scaler has no reference resolution; the interface is not fitted");
    return;
  }
  _authoredReference = referenceResolution;
  referenceRatio = referenceResolution.x / referenceResolution.y;
  _fitted = true;
  fitPanel();
}

// After an early return in awake(), _fitted stays false and no refit is tried. A screen that
// reports no size for a while keeps the last fit.
void SafeArea::update() {
  if (!_fitted || !canvasScaler) return;
  const engine::Vec2 screen = screenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  if (screen == _fittedScreen && getArea() == area) return;
  screenRatio = screen.x / screen.y;
  fitPanel();
}

void SafeArea::fitPanel() {
  _fittedScreen = screenSize();
  calculate();
  resizeArea();
  onFitted.invoke(*this);
}

void SafeArea::calculate() {
  if (!canvasScaler) return;
  const engine::Vec2 screen = screenSize();
  area = getArea();
  // With an empty safe area the scaler is left as it was, and the division below is avoided.
  if (area.w <= 0 || area.h <= 0) return;
  areaRatio = area.w / area.h;
  // The reference as authored: calculate() may run again after it has changed it.
  if (_authoredReference.x <= 0) {
    _authoredReference = canvasScaler->referenceResolution;
    referenceRatio = _authoredReference.x / _authoredReference.y;
  }
  const engine::Vec2 authored = _authoredReference;
  // Example: an authored 1000 x 1000 reference on a 2000 x 1000 screen with a 1900 x 800 safe area
  // follows the height. safeAreaScale is 1000 / 800 = 1.25, the reference becomes 1000 x 1250 and
  // scale is 1000 / 1250 = 0.8, so the authored 1000 units cover 800 pixels, the safe height.
  if (referenceRatio <= areaRatio) {
    safeAreaScale = screen.y / area.h;
    referenceResolution = {authored.x, authored.y * safeAreaScale};
    canvasScaler->matchWidthOrHeight = 1;
    fit = Fit::Height;
    scale = screen.y / referenceResolution.y;
  } else {
    safeAreaScale = screen.x / area.w;
    referenceResolution = {authored.x * safeAreaScale, authored.y};
    canvasScaler->matchWidthOrHeight = 0;
    fit = Fit::Width;
    scale = screen.x / referenceResolution.x;
  }
  canvasScaler->referenceResolution = referenceResolution;
  canvasScaler->refresh();
}

void SafeArea::resizeArea() {
  engine::RectTransform* rt = gameObject().rectTransform();
  const engine::Vec2 screen = screenSize();
  if (!rt || screen.x <= 0 || screen.y <= 0) return;
  const float band = BannerSize::BannerHeight();
  const engine::Rect a = area.w > 0 && area.h > 0 ? area : getArea();
  // Anchors are fractions of the screen. On a height of 2000, an area from 100 to 1900 with a band
  // of 150 gives a bottom of 250 / 2000 = 0.125 and a top of 1900 / 2000 = 0.95.
  const float top = (a.y + a.h) / screen.y;
  // A band taller than the safe area leaves the panel empty rather than inside out.
  rt->setAnchors({a.x / screen.x, std::min((a.y + band) / screen.y, top)},
                 {(a.x + a.w) / screen.x, top});
  rt->setSizeDelta({0, 0});
  rt->setAnchoredPosition({0, 0});
}

}  // namespace letterloft
