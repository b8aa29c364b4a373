#pragma once
// How the page's canvas becomes the game's screen: its shape, the safe area and the density, from what the browser reports in CSS pixels and its device pixel ratio.
// Plain arithmetic, so the desktop tests check it too.
#include "engine/core/math.h"

namespace letterloft::web {

// The page's safe-area insets (env(safe-area-inset-*)), CSS pixels.
struct CssInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

// Android's density convention: 160 dots per inch is one density-independent unit a pixel,
// and a browser's CSS pixel is one such unit on a phone.
inline constexpr float kDpiPerPixelRatio = 160.0f;

// The safe area in canvas pixels, x and y from the bottom-left corner (as Screen takes
// it), for a canvas of `pixels` whose CSS size is `pixels / pixelRatio`. Insets are
// clamped to the canvas; an area with no room left is the whole canvas.
[[nodiscard]] engine::Rect safeAreaPixels(const CssInsets& insets, engine::Vec2 pixels,
                                          float pixelRatio);

// Dots per inch for a device pixel ratio (not finite or 0 or less: 1).
[[nodiscard]] float densityDpi(float pixelRatio);

// A landscape canvas (a desktop browser) poses as the phone that the desktop window poses
// as (poseAsPhone, app/screen_devices.h), drawn scaled into it with bars beside it, so the
// interface and the banner keep their proportions; a portrait one (a phone, a tablet held
// upright) is the screen itself, as on a phone.
[[nodiscard]] bool posesAsPhone(engine::Vec2 pixels);

}  // namespace letterloft::web
