/*
 * Turns the browser's insets and pixel ratio into a safe area and a density, replacing unusable
 * ratios and insets before they enter the sums.
 */
#include "web/page_layout.h"

#include <algorithm>
#include <cmath>

namespace letterloft::web {

namespace {
float ratioOrOne(float pixelRatio) {
  return std::isfinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1.0f;
}

// An inset in whole pixels, within [0, limit].
float insetPixels(float css, float ratio, float limit) {
  if (!std::isfinite(css) || css <= 0) return 0;
  return std::min(std::round(css * ratio), limit);
}
}  // namespace

engine::Rect safeAreaPixels(const CssInsets& insets, engine::Vec2 pixels, float pixelRatio) {
  const float ratio = ratioOrOne(pixelRatio);
  const float w = std::max(pixels.x, 0.0f), h = std::max(pixels.y, 0.0f);
  const float left = insetPixels(insets.left, ratio, w);
  // Gets only the room the left inset leaves: at width 100, insets of 70 and 50 pixels become 70
  // and 30. The width is then 0, so the whole canvas is returned.
  const float right = insetPixels(insets.right, ratio, w - left);
  const float top = insetPixels(insets.top, ratio, h);
  const float bottom = insetPixels(insets.bottom, ratio, h - top);
  const engine::Rect area{left, bottom, w - left - right, h - top - bottom};
  if (area.w <= 0 || area.h <= 0) return {0, 0, w, h};
  return area;
}

float densityDpi(float pixelRatio) { return kDpiPerPixelRatio * ratioOrOne(pixelRatio); }

// A square canvas counts as upright.
bool posesAsPhone(engine::Vec2 pixels) { return pixels.x > pixels.y; }

}  // namespace letterloft::web
