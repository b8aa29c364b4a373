#pragma once
// The banner band along the bottom of the screen, and the display-density and tablet
// rules behind it. Every size is in screen pixels; the screen is engine::Screen's game
// picture (W x H).
//
// GetDPI and isItTablet are the one implementation of the density and tablet rules: the
// camera fitting (CameraController) and the ad manager forward to them.
#include "engine/core/math.h"

namespace letterloft {

class BannerSize {
 public:
  BannerSize() = delete;

  // Pixels per density-independent unit at the density of a medium screen.
  static constexpr float kBaseDpi = 160;
  // A screen at most this many density-independent units tall gets the small banner.
  static constexpr float kSmallScreenUnits = 400;
  static constexpr float kSmallBannerUnits = 32;
  static constexpr float kBannerUnits = 55;
  // Diagonals of this many inches or more are tablets.
  static constexpr float kTabletInches = 7.0f;
  // Heights of the banners the ad network shows, in density-independent units: the phone
  // banner (320 x 50) and, on a tablet, the leaderboard (728 x 90).
  static constexpr float kPhoneBannerUnits = 50;
  static constexpr float kTabletBannerUnits = 90;

  // (xdpi, ydpi), the physical pixels per inch along x and y, read from the display
  // metrics through the Java bridge: the current activity's window manager's default
  // display fills a new "android.util.DisplayMetrics".
  [[nodiscard]] static engine::Vec2 GetDPI();
  // Whether the screen's diagonal, at these densities, is 7 inches or more. Logs
  // "Getting device inches: " and the diagonal. A density of 0 or less counts as 160.
  [[nodiscard]] static bool isItTablet(engine::Vec2 androidDPI);
  // d = (xdpi + ydpi) / 2 / 160: pixels per density-independent unit.
  [[nodiscard]] static float DensityFactor(engine::Vec2 androidDPI);
  // The interface's band: d x 32 on a screen at most 400 units tall (d x 400 >= H),
  // otherwise d x 55, but never less than the banner shown there; plus SafeAreaAddition().
  [[nodiscard]] static float BannerHeight();
  // Nothing is added to the interface's band for the safe area: always 0.
  [[nodiscard]] static float SafeAreaAddition() { return 0; }
  // The height of the banner this screen shows, in density-independent units: the
  // leaderboard's on a tablet (the ad manager asks for it there), else the phone banner's.
  [[nodiscard]] static float ShownBannerUnits();
  // d x small or d x large by the small-screen rule, for a screen H pixels tall (the
  // interface and the camera bands differ only in their large height), and at least
  // d x ShownBannerUnits(): a band lower than the banner would let it cover the word bar
  // and take its presses.
  [[nodiscard]] static float BandFor(float densityFactor, float screenHeight, float largeUnits);
};

}  // namespace letterloft
