#pragma once
// Fits the interface to the screen's safe area (cut-outs, rounded corners) and leaves a
// band at the bottom for the banner ad. Sits on the panel that holds the game's
// interface; the panel's parent carries the canvas scaler.
//
// When it wakes it enlarges the scaler's reference resolution by the screen-to-safe-area
// ratio along the dimension the interface follows, so the reference layout comes out at
// the size it would have if the safe area were the whole screen, and anchors its panel
// to the safe area less BannerSize::BannerHeight() pixels at the bottom (reserved
// whether or not ads are switched off). Computed when it wakes, and again in the frame
// after the screen's size or safe area changes (a turned phone, a page whose insets
// arrive or change), so the panel and the banner, which follows the safe area at once,
// stay apart.
#include "engine/canvas/canvas.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace letterloft {

class SafeArea final : public engine::Component {
 public:
  enum class Fit { Width = 0, Height = 1 };

  // Authored; when empty, the Canvas on the panel's parent is used.
  engine::Ref<engine::Canvas> canvasScaler;
  // Canvas units: the scaler's reference resolution as read at wake, then as changed.
  engine::Vec2 referenceResolution{};
  // Reference width / height as authored.
  float referenceRatio = 0;
  // Screen pixels from the bottom-left: the safe area at wake.
  engine::Rect area{};
  float areaRatio = 0;  // safe-area width / height
  Fit fit = Fit::Height;
  // Screen size / safe-area size along the followed dimension (1 with no cut-outs); the
  // game session reads it to place the ceiling.
  float safeAreaScale = 1.0f;
  // Screen pixels per reference unit along the followed dimension.
  float scale = 1.0f;
  float screenRatio = 0;  // W / H at wake

  // Follows the height when the safe area is relatively wider than the reference (or as
  // wide), else the width; sets the scaler's reference resolution and match weight.
  void calculate();
  // Anchors the panel to the safe area less the banner band, with zero offsets.
  void resizeArea();
  // The screen's current safe area, in pixels from the bottom-left.
  [[nodiscard]] static engine::Rect getArea();

  // Raised when a SafeArea has fitted its panel (after resizeArea at wake or a refit).
  static engine::Event<const SafeArea&> onFitted;

 protected:
  void awake() override;
  // Refits when the screen's size or safe area is no longer the one fitted.
  void update() override;

 private:
  void fitPanel();

  engine::Vec2 _authoredReference{};  // the scaler's reference before any change
  bool _fitted = false;               // woke with a screen and a scaler to fit
  engine::Vec2 _fittedScreen{};       // the screen size, in pixels, of the last fit
};

}  // namespace letterloft
