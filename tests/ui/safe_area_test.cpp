// The interface fit: the canvas scaler follows the safe area's height or width so the
// reference layout spans the safe area, and the panel covers the safe area less the
// banner band, with or without ads.
#include "ui/safe_area.h"

#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "ui/banner_size.h"

namespace ui_test {
namespace {

using letterloft::BannerSize;
using letterloft::SafeArea;

// Puts a SafeArea on the fixture's panel and reads back what it did to the canvas scaler and to
// the panel's anchors.
class SafeAreaTest : public ScreenTest {
 protected:
  SafeArea* safe = nullptr;
  // SafeArea fits the canvas as part of the build, so the tests read the results without running a
  // frame. The device must be chosen with use() beforehand.
  void buildFitted() {
    build([&] { safe = &panel->addComponent<SafeArea>(); });
  }
  [[nodiscard]] engine::Rect panelRect() const { return panel->rectTransform()->rect(); }
};

TEST_F(SafeAreaTest, ReferenceSpansTheSafeAreaAlongTheFollowedDimension) {
  struct Case {
    const char* what;
    Device device;
    SafeArea::Fit fit;
    float safeAreaScale;
    engine::Vec2 reference;
    float match;
  };
  // The shape of the safe area decides the fit, not that of the screen: the cut-out phone has the
  // reference's 0.5625 screen, but its safe area is 1000 / 1920 = 0.52, so it follows the width.
  // Its scale is 1080 / 1000 = 1.08, which widens the reference to 1166.4. The barred tablet, at
  // 1536 / 1988 = 0.77, follows the height.
  const Case cases[] = {
      {"same aspect as the reference: follows the height",
       {1080, 1920},
       SafeArea::Fit::Height,
       1,
       {1080, 1920},
       1},
      {"tall phone with a notch",
       {1080, 2340, {0, 0, 1080, 2250}},
       SafeArea::Fit::Width,
       1,
       {1080, 1920},
       0},
      {"side cut-outs",
       {1080, 1920, {40, 0, 1000, 1920}},
       SafeArea::Fit::Width,
       1.08f,
       {1166.4f, 1920},
       0},
      {"tablet", {1536, 2048, {}, {264, 264}}, SafeArea::Fit::Height, 1, {1080, 1920}, 1},
      {"tablet with a status bar",
       {1536, 2048, {0, 0, 1536, 1988}, {264, 264}},
       SafeArea::Fit::Height,
       2048.0f / 1988,
       {1080, 1920 * 2048.0f / 1988},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.device);
    buildFitted();
    EXPECT_EQ(safe->fit, c.fit);
    EXPECT_NEAR(safe->safeAreaScale, c.safeAreaScale, 1e-5);
    EXPECT_NEAR(canvas->referenceResolution.x, c.reference.x, 1e-2);
    EXPECT_NEAR(canvas->referenceResolution.y, c.reference.y, 1e-2);
    EXPECT_EQ(safe->referenceResolution, canvas->referenceResolution);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match);
    EXPECT_NEAR(safe->referenceRatio, 1080.0f / 1920, 1e-6);
    EXPECT_FLOAT_EQ(safe->screenRatio, static_cast<float>(c.device.w) / c.device.h);
    // The safe area is exactly the authored 1080 x 1920 along the followed dimension:
    // the interface comes out as if the safe area were the whole screen.
    const engine::Rect area = engine::Screen::safeArea();
    // For the cut-out phone the factor is 1080 / 1166.4 = 0.926, and 1000 px divided by that gives
    // the authored 1080 units.
    const float factor = canvas->scaleFactor();
    if (c.fit == SafeArea::Fit::Height) {
      EXPECT_NEAR(area.h / factor, 1920, 1e-2);
      EXPECT_NEAR(safe->scale, c.device.h / canvas->referenceResolution.y, 1e-5);
    } else {
      EXPECT_NEAR(area.w / factor, 1080, 1e-2);
      EXPECT_NEAR(safe->scale, c.device.w / canvas->referenceResolution.x, 1e-5);
    }
    // Every case builds a new canvas and camera, so the old pair goes first. The safe pointer is
    // stale from here until the next buildFitted, as the panel lives under the canvas.
    engine::destroy(canvas->gameObject());
    engine::destroy(camera->gameObject());
    engine.frame();
  }
}

TEST_F(SafeAreaTest, PanelCoversTheSafeAreaLessTheBand) {
  struct Case {
    const char* what;
    Device device;
    int adStatus;
    engine::Vec2 anchorMin, anchorMax;
  };
  // The 55-unit interface band at 420 dpi: 55 x 2.625 pixels.
  const float band = 144.375f;
  // Anchors are fractions of the screen. With insets on every side, the left is 30 / 1080 and the
  // right (30 + 1020) / 1080; the bottom is (63 + 144.375) / 1920 and the top (63 + 1790) / 1920.
  // The band is added only at the bottom.
  const Case cases[] = {
      {"phone", {1080, 1920}, 0, {0, band / 1920}, {1, 1}},
      {"insets on every side",
       {1080, 1920, {30, 63, 1020, 1790}},
       0,
       {30.0f / 1080, (63 + band) / 1920},
       {1050.0f / 1080, 1853.0f / 1920}},
      {"ads off: the band stays", {1080, 1920}, 1, {0, band / 1920}, {1, 1}},
      {"800 px at 320 dpi: the 50-unit banner's 100 px",
       {480, 800, {}, {320, 320}},
       0,
       {0, 100.0f / 800},
       {1, 1}},
      {"tablet: the leaderboard's 90 units",
       {1536, 2048, {}, {264, 264}},
       0,
       {0, 148.5f / 2048},
       {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored before the build, so SafeArea could see it. Status 1 still keeps the band here,
    // whereas the camera gives its band up.
    engine::Prefs::SetInt("ad_status", c.adStatus);
    use(c.device);
    buildFitted();
    const engine::RectTransform* rt = panel->rectTransform();
    EXPECT_NEAR(rt->anchorMin().x, c.anchorMin.x, 1e-6);
    EXPECT_NEAR(rt->anchorMin().y, c.anchorMin.y, 1e-6);
    EXPECT_NEAR(rt->anchorMax().x, c.anchorMax.x, 1e-6);
    EXPECT_NEAR(rt->anchorMax().y, c.anchorMax.y, 1e-6);
    // With no size or offset of its own, the panel is defined by its anchors alone.
    EXPECT_EQ(rt->sizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vec2{0, 0}));
    // In pixels, the panel ends where the safe area does and starts the band above it.
    const engine::Rect area = engine::Screen::safeArea();
    // The rect is in canvas units, so the scale factor turns it into pixels. With insets on every
    // side, the height is 1790 - 144.375 = 1645.625 px.
    EXPECT_NEAR(panelRect().h * canvas->scaleFactor(), area.h - BannerSize::BannerHeight(), 0.05);
    EXPECT_NEAR(panelRect().w * canvas->scaleFactor(), area.w, 0.05);
    engine::destroy(canvas->gameObject());
    engine::destroy(camera->gameObject());
    engine.frame();
  }
}

// A safe area or screen that changes during play (a turned phone, a page's insets that
// arrive late) is fitted again in the next frame, so the panel keeps clear of the banner,
// which follows the safe area at once; an unchanged screen is left as it is.
TEST_F(SafeAreaTest, ChangedSafeAreaIsFittedAgainInTheNextFrame) {
  const float band = 144.375f;
  use({1080, 1920});
  buildFitted();
  int fits = 0;
  const engine::EventToken counting = SafeArea::onFitted.add([&](const SafeArea&) { ++fits; });
  engine.frame();
  EXPECT_EQ(fits, 0);
  const engine::RectTransform* rt = panel->rectTransform();
  EXPECT_NEAR(rt->anchorMin().y, band / 1920, 1e-6);

  engine::Screen::setSafeArea({0, 120, 1080, 1700});
  engine.frame();
  EXPECT_EQ(fits, 1);
  EXPECT_NEAR(rt->anchorMin().y, (120 + band) / 1920, 1e-6);
  EXPECT_NEAR(rt->anchorMax().y, 1820.0f / 1920, 1e-6);
  EXPECT_NEAR(panelRect().h * canvas->scaleFactor(), 1700 - BannerSize::BannerHeight(), 0.05);

  engine::Screen::set(1920, 1080);
  engine::Screen::setSafeArea({});
  engine.frame();
  EXPECT_EQ(fits, 2);
  EXPECT_EQ(safe->fit, SafeArea::Fit::Height);
  EXPECT_NEAR(panelRect().h * canvas->scaleFactor(), 1080 - BannerSize::BannerHeight(), 0.05);
  engine.frame();
  EXPECT_EQ(fits, 2);
  SafeArea::onFitted.remove(counting);
}

}  // namespace
}  // namespace ui_test
