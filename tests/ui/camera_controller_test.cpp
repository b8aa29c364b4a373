// The camera's viewport leaves the banner band (and the bottom inset) to the banner,
// unless ads are switched off; what the camera draws and what presses reach follow it.
#include "ui/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_list.h"
#include "game/prefs_manager.h"
#include "screen_fixture.h"

namespace ui_test {
namespace {

using letterloft::CameraController;

class CameraControllerTest : public ScreenTest {
 protected:
  CameraController* controller = nullptr;
  void buildWithController() {
    build([&] {
      controller = &camera->gameObject().addComponent<CameraController>();
      controller->mainCam = camera;
    });
  }
};

TEST_F(CameraControllerTest, ViewportStartsAboveTheBand) {
  struct Case {
    const char* what;
    Device device;
    int adStatus;
    engine::Rect viewport;
  };
  const float band = 157.5f / 1920, inset = (157.5f + 63) / 1920;
  const Case cases[] = {
      {"phone", {1080, 1920, {}, {420, 420}}, 0, {0, band, 1, 1 - band}},
      {"phone with a bottom inset",
       {1080, 1920, {0, 63, 1080, 1800}, {420, 420}},
       0,
       {0, inset, 1, 1 - inset}},
      {"ads off: the whole screen", {1080, 1920, {0, 63, 1080, 1800}, {420, 420}}, 1, {0, 0, 1, 1}},
      {"another ad status keeps the band", {1080, 1920, {}, {420, 420}}, 2, {0, band, 1, 1 - band}},
  };
  std::vector<engine::Rect> seen;
  CameraController::onCameraSet.add([&](engine::Rect r) { seen.push_back(r); });
  use(cases[0].device);
  buildWithController();
  ASSERT_EQ(seen.size(), 1u) << "set when it wakes";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Prefs::SetInt("ad_status", c.adStatus);
    use(c.device);
    controller->SetCamera();
    EXPECT_NEAR(camera->rect.x, c.viewport.x, 1e-6);
    EXPECT_NEAR(camera->rect.y, c.viewport.y, 1e-6);
    EXPECT_NEAR(camera->rect.w, c.viewport.w, 1e-6);
    EXPECT_NEAR(camera->rect.h, c.viewport.h, 1e-6);
    EXPECT_EQ(seen.back(), camera->rect);
  }
}

TEST_F(CameraControllerTest, DrawingAndPressesKeepOutOfTheBand) {
  use({1080, 1920, {}, {420, 420}});
  buildWithController();
  auto& wide = engine::createGameObject("wide");
  wide.addComponent<engine::BoxCollider2D>(engine::Vec2{100, 100});
  engine.frame();
  const engine::DrawList& list = engine.buildDrawList();
  EXPECT_EQ(list.worldViewport, (engine::Rect{0, 0, 1080, 1920 - 157.5f}));
  EXPECT_EQ(engine.input().hitTest({540, 1900}), nullptr) << "in the band";
  EXPECT_EQ(engine.input().hitTest({540, 1700}), &wide);
  // The world still shows 20 units from the band to the top: the origin sits mid-way.
  const engine::Vec2 origin = camera->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(origin.y, (1920 - 157.5f) / 2, 1e-3);
}

TEST_F(CameraControllerTest, BandTallerThanTheScreenLeavesAnEmptyViewNotAnInvertedOne) {
  use({100, 100, {}, {640, 640}});  // d = 4: a band of 128 px on a 100 px screen
  buildWithController();
  EXPECT_EQ(camera->rect, (engine::Rect{0, 1, 1, 0}));
}

}  // namespace
}  // namespace ui_test
