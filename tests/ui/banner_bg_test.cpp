// The banner backdrop moves from the interface panel up to the canvas one frame after it
// starts, keeps its place on screen, and draws above everything there.
#include "ui/banner_bg.h"

#include <gtest/gtest.h>

#include "engine/canvas/ui_elements.h"
#include "screen_fixture.h"
#include "ui/safe_area.h"

namespace ui_test {
namespace {

using BannerBGTest = ScreenTest;

TEST_F(BannerBGTest, MovesUpAndDrawsLastOneFrameAfterStart) {
  use({1080, 1920, {0, 63, 1080, 1800}, {420, 420}});
  engine::GameObject* bg = nullptr;
  build([&] {
    panel->addComponent<letterloft::SafeArea>();
    bg = &engine::createRectObject("BannerBG", &panel->transform());
    bg->rectTransform()->setAnchors({0, 0}, {1, 0});
    bg->rectTransform()->setPivot({0.5f, 1});
    bg->rectTransform()->setSizeDelta({0, 300});
    bg->addComponent<engine::Image>();
    bg->addComponent<letterloft::BannerBG>();
    // Drawn later than the backdrop while it is still in the panel.
    engine::createRectObject("Screen", &canvas->transform());
  });
  const engine::Vec3 before = bg->transform().position();
  engine.frame();  // starts it: the move waits one frame
  EXPECT_EQ(bg->transform().parent(), &panel->transform());
  engine.frame();
  ASSERT_EQ(bg->transform().parent(), &canvas->transform());
  EXPECT_EQ(bg->transform().getSiblingIndex(), canvas->transform().childCount() - 1);
  const engine::Vec3 after = bg->transform().position();
  EXPECT_NEAR(after.x, before.x, 1e-5);
  EXPECT_NEAR(after.y, before.y, 1e-5);
  // Its top edge is still the panel's bottom edge, the band above the inset.
  engine::Vec3 corners[4];
  bg->rectTransform()->getWorldCorners(corners);
  const float topPixel = camera->worldToScreenPoint(corners[1]).y;
  EXPECT_NEAR(topPixel, 1920 - 63 - 144.375f, 0.05);
}

TEST_F(BannerBGTest, AtTheTopOfTheTreeItStays) {
  engine::GameObject* bg = nullptr;
  build([&] {
    bg = &engine::createRectObject("BannerBG", &canvas->transform());
    bg->addComponent<letterloft::BannerBG>();
  });
  engine.runFrames(3);
  EXPECT_EQ(bg->transform().parent(), &canvas->transform())
      << "no grandparent: it stays in the canvas";
}

}  // namespace
}  // namespace ui_test
