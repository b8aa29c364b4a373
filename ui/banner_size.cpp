/*
 * Turns the display's densities into a diagonal in inches and a pixels-per-unit factor, and
 * derives the banner band from them. BannerHeight reads the densities and passes the factor and
 * the screen height to BandFor, which picks a height in units, raises it to the shown banner's and
 * scales it to pixels. Nothing is cached: ShownBannerUnits reads the densities through the Java
 * bridge again.
 */
#include "ui/banner_size.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/screen.h"

namespace letterloft {

namespace {

// A density the display could not tell (0, negative or not a number) counts as medium.
float known(float dpi) { return std::isfinite(dpi) && dpi > 0 ? dpi : BannerSize::kBaseDpi; }

// In double, so that a screen of exactly 7 inches (4.2 x 5.6) is not taken for 6.9999.
double diagonalInches(engine::Vec2 androidDPI) {
  const double w = engine::Screen::width() / static_cast<double>(known(androidDPI.x));
  const double h = engine::Screen::height() / static_cast<double>(known(androidDPI.y));
  return std::sqrt(w * w + h * h);
}

}  // namespace

engine::Vec2 BannerSize::GetDPI() {
  const engine::JavaObject activity = engine::JavaBridge::currentActivity();
  const engine::JavaObject metrics("android.util.DisplayMetrics");
  activity.call<engine::JavaObject>("getWindowManager")
      .call<engine::JavaObject>("getDefaultDisplay")
      .call("getMetrics", metrics);
  // getMetrics writes into the object passed to it, so the fields are read only after that call.
  return {metrics.get<float>("xdpi"), metrics.get<float>("ydpi")};
}

bool BannerSize::isItTablet(engine::Vec2 androidDPI) {
  const double inches = diagonalInches(androidDPI);
  engine::Debug::Log("Getting device inches: " + std::to_string(inches));
  return inches >= kTabletInches;
}

float BannerSize::ShownBannerUnits() {
  return diagonalInches(GetDPI()) >= kTabletInches ? kTabletBannerUnits : kPhoneBannerUnits;
}

// Densities of 320 and 320 give 2. An unusable axis is replaced by 160 on its own, so 320 and 0
// average to 240 and give 1.5.
float BannerSize::DensityFactor(engine::Vec2 androidDPI) {
  return (known(androidDPI.x) + known(androidDPI.y)) / 2 / kBaseDpi;
}

// On a phone with factor 2 and height 1920, 800 is below 1920, so largeUnits 55 gives 110 pixels.
// At height 800 the small 32 is picked, but the phone banner's 50 raises it and the band is 100
// pixels.
float BannerSize::BandFor(float densityFactor, float screenHeight, float largeUnits) {
  const bool small = densityFactor * kSmallScreenUnits >= screenHeight;
  return densityFactor * std::max(small ? kSmallBannerUnits : largeUnits, ShownBannerUnits());
}

float BannerSize::BannerHeight() {
  const float d = DensityFactor(GetDPI());
  return BandFor(d, static_cast<float>(engine::Screen::height()), kBannerUnits) +
         SafeAreaAddition();
}

}  // namespace letterloft
