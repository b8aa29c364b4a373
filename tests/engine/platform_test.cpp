// Platform stand-ins: the game picture inside the window, the screen values the game
// reads, and their reset with every engine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"

using namespace engine;

namespace {

class FakeWindow final : public RenderBackend {
 public:
  Vec2 size{800, 600};
  [[nodiscard]] Vec2 windowSize() const override { return size; }
  void draw(const DrawList&) override {}
};

}  // namespace

TEST(ScreenTest, PictureIsTheLargestPortraitRectCentredInTheWindow) {
  Engine e;
  struct Case {
    Vec2 window;
    Rect picture;
  };
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},
      {{1080, 1920}, {0, 0, 1080, 1920}},
      {{800, 600}, {231, 0, 338, 600}},   // landscape window: bars at the sides
      {{540, 1200}, {0, 120, 540, 960}},  // tall window: bars above and below
      {{541, 960}, {0, 0, 540, 960}},     // odd pixel left over
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Screen::pictureRect(c.window), c.picture) << c.window.x << "x" << c.window.y;
  Screen::setPictureAspect(0);
  EXPECT_EQ(Screen::pictureRect({800, 600}), (Rect{0, 0, 800, 600}));
}

TEST(ScreenTest, ScreenIsThePictureOfTheWindowItFollows) {
  FakeWindow window;
  EngineConfig cfg;
  cfg.headless = false;
  cfg.renderer = &window;
  Engine e(cfg);
  EXPECT_EQ(Screen::windowSize(), (Vec2{800, 600}));
  EXPECT_EQ(Screen::width(), 338);
  EXPECT_EQ(Screen::height(), 600);
  window.size = {1080, 1920};  // the window was resized
  EXPECT_EQ(Screen::width(), 1080);
  Screen::set(720, 1280);  // a simulated device wins over the window
  EXPECT_EQ(Screen::height(), 1280);
  Screen::set(0, 0);
  EXPECT_EQ(Screen::height(), 1920);
}

TEST(ScreenTest, SafeAreaDpiAndApplicationSettingsResetWithEachEngine) {
  {
    Engine e;  // headless: the configured 540 x 960
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
    EXPECT_EQ(Screen::dpi(), 160);
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Screen::setSafeArea({0, 60, 540, 840});
    Screen::setDpi(420);
    Application::setInternetReachability(NetworkReachability::NotReachable);
    Application::setTargetFrameRate(60);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 540, 840}));
    EXPECT_EQ(Screen::dpi(), 420);
    Screen::setDpi(0);  // the platform cannot tell
    EXPECT_EQ(Screen::dpi(), 160);
    Screen::setDpi(420);
    Screen::set(100, 100);
  }
  Engine e;
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
  EXPECT_EQ(Screen::dpi(), 160);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST(ScreenTest, DensitiesAreKeptPerAxis) {
  Engine e;
  struct Case {
    float x, y;
    float dpiX, dpiY, mean;
  };
  const Case cases[] = {
      {420, 420, 420, 420, 420},
      {401.5f, 409.4f, 401.5f, 409.4f, 405.45f},
      {0, 320, 160, 320, 240},                          // x unknown
      {-3, std::nanf(""), 160, 160, 160},                // nonsense counts as unknown
      {std::numeric_limits<float>::infinity(), 300, 160, 300, 230},
  };
  for (const Case& c : cases) {
    Screen::setDpi(c.x, c.y);
    EXPECT_FLOAT_EQ(Screen::dpiX(), c.dpiX) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(Screen::dpiY(), c.dpiY) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(Screen::dpi(), c.mean) << c.x << "," << c.y;
  }
  Screen::setDpi(480);  // the one-value form sets both axes
  EXPECT_EQ(Screen::dpiX(), 480);
  EXPECT_EQ(Screen::dpiY(), 480);
}
