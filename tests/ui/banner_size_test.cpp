// The banner bands of the interface and the camera, the densities read through the Java
// bridge, and the tablet rule.
#include "ui/banner_size.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/java_bridge.h"
#include "screen_fixture.h"
#include "ui/camera_controller.h"

namespace ui_test {
namespace {

using letterloft::BannerSize;
using letterloft::CameraController;

using BannerSizeTest = ScreenTest;

TEST_F(BannerSizeTest, BandsFollowDensityAndScreenHeight) {
  struct Case {
    const char* what;
    Device device;
    float interfaceBand, cameraBand;
  };
  const Case cases[] = {
      {"phone at 420 dpi: d = 2.625, 1920 > 1050", {1080, 1920, {}, {420, 420}}, 144.375f, 157.5f},
      {"the camera adds the bottom inset",
       {1080, 1920, {0, 63, 1080, 1800}, {420, 420}},
       144.375f,
       220.5f},
      {"the mean of both axes", {1080, 1920, {}, {400, 440}}, 144.375f, 157.5f},
      // The small band (32 units) would be lower than the 50-unit banner shown there.
      {"800 px at 320 dpi: d x 400 = 800, the banner's height",
       {480, 800, {}, {320, 320}},
       100,
       100},
      // 9.7 inches: the 90-unit leaderboard, above both the 55 and the 60 units.
      {"tablet at 264 dpi: d = 1.65", {1536, 2048, {}, {264, 264}}, 148.5f, 148.5f},
      {"tablet with a bottom inset", {1536, 2048, {0, 40, 1536, 1968}, {264, 264}}, 148.5f, 188.5f},
      {"one pixel taller: the large band", {480, 801, {}, {320, 320}}, 110, 120},
      {"no density known: 160", {540, 960, {}, {0, 0}}, 55, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.device);
    EXPECT_FLOAT_EQ(BannerSize::BannerHeight(), c.interfaceBand);
    EXPECT_FLOAT_EQ(CameraController::BannerHeight(), c.cameraBand);
    EXPECT_EQ(BannerSize::SafeAreaAddition(), 0);
  }
}

TEST_F(BannerSizeTest, DensitiesComeFromTheDisplayMetrics) {
  use({1080, 1920, {}, {401.5f, 409.4f}});
  EXPECT_EQ(BannerSize::GetDPI(), (engine::Vec2{401.5f, 409.4f}));
  // The steps through the bridge, in order: a new DisplayMetrics, the activity's window
  // manager, its default display, and getMetrics with the metrics object.
  std::vector<std::string> calls;
  for (const auto& c : engine::JavaBridge::calls()) calls.push_back(c.className + "." + c.method);
  EXPECT_EQ(calls, (std::vector<std::string>{"android.util.DisplayMetrics.<init>",
                                             "android.app.Activity.getWindowManager",
                                             "android.view.WindowManager.getDefaultDisplay",
                                             "android.view.Display.getMetrics"}));
  EXPECT_EQ(engine::JavaBridge::calls().back().args.size(), 1u);

  // Whatever the display answers is what both copies read.
  engine::JavaBridge::setHandler("android.view.Display", "getMetrics",
                                 [](const engine::JavaCall& call, const engine::JavaObject&) {
                                   const auto m =
                                       engine::javaAs<engine::JavaObject>(call.args.at(0));
                                   m.set("xdpi", 300.0f);
                                   m.set("ydpi", 310.0f);
                                   return engine::JavaValue{};
                                 });
  EXPECT_EQ(BannerSize::GetDPI(), (engine::Vec2{300, 310}));
  EXPECT_EQ(CameraController::GetDPI(), (engine::Vec2{300, 310}));
}

TEST_F(BannerSizeTest, TabletsAreSevenInchesOrMore) {
  struct Case {
    int w, h;
    engine::Vec2 dpi;
    bool tablet;
    const char* inches;
  };
  const Case cases[] = {
      {1080, 1920, {420, 420}, false, "5.245"},
      {1344, 1792, {320, 320}, true, "7.000"},  // 4.2 x 5.6 in: exactly 7
      {1343, 1792, {320, 320}, false, "6.998"},
      {1536, 2048, {264, 264}, true, "9.696"},
      {540, 960, {0, 0}, false, "6.884"},  // unknown density: 160
  };
  for (const Case& c : cases) {
    use({c.w, c.h, {}, c.dpi});
    engine::LogCapture log;
    EXPECT_EQ(BannerSize::isItTablet(c.dpi), c.tablet) << c.w << "x" << c.h;
    EXPECT_EQ(CameraController::isItTablet(c.dpi), c.tablet) << c.w << "x" << c.h;
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front().rfind(std::string("Getting device inches: ") + c.inches, 0), 0u)
        << log.lines().front();
  }
}

}  // namespace
}  // namespace ui_test
