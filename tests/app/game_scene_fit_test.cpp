// The game scene's screen fitting and developer parts as authored: the camera and the
// interface leave the banner band, the backdrop moves over everything, the popup host
// is there, the splash states exist, and the developer panel appears only with --dev.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/headless_runner.h"
#include "players/pointer_driver.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "ui/animation_controller.h"
#include "ui/camera_controller.h"
#include "ui/click_listener.h"
#include "ui/development_helper.h"
#include "ui/popup_controller.h"
#include "ui/safe_area.h"

namespace {

using letterloft::DevelopmentHelper;
using letterloft::PointerDriver;

// Loads the game scene in a headless session for a chosen screen, safe area and dpi, then checks
// by name where the camera, walls, interface and banner ended up. Every test calls load first,
// because the session is an optional that is filled only there. Objects are looked up in the
// running engine, and input goes through it or through PointerDriver. Tests that go through
// several screens drop the session after each one, so each case starts from a new run.
class GameSceneFitTest : public ::testing::Test {
 protected:
  // Loads the game scene of a headless run; `dev` as the command line's --dev would set it.
  void load(bool dev, std::vector<std::string> prefs = {},
            std::optional<letterloft::ScreenSetting> screen = {},
            std::optional<letterloft::SafeAreaSetting> safeArea = {},
            std::optional<letterloft::DpiSetting> dpi = {}) {
    // The duration of 1000 s is far beyond what a test plays, so the run does not end while frames
    // are still being stepped.
    auto o = app_test::headlessOptions(5, 1000);
    o.screen = screen;
    o.safeArea = safeArea;
    o.dpi = dpi;
    // Each name is stored with the value 1, so callers pass only keys for which 1 is the wanted
    // setting, such as "ad_status" or "game_mode".
    for (const auto& p : prefs) o.prefs.push_back({p, 1});
    // A new data directory per load keeps settings saved by one run out of the next.
    _session.emplace(o, letterloft::Script{}, app_test::freshDir() / "data", _err);
    // ASSERT_TRUE returns from the enclosing function, so load has to return void.
    ASSERT_TRUE(_session->ok()) << _err.str();
    // This static outlives the session, so every load sets it, also to false. It has to be set
    // before the loop below reaches the Game scene.
    DevelopmentHelper::DeveloperMode = dev;
    while (engine().activeScene() != "Game") _session->frame();
    _session->frame();  // started
    _session->frame();  // the banner backdrop has moved
  }
  engine::Engine& engine() { return _session->engine(); }
  static engine::GameObject* find(const char* name) { return engine::findObject(name, true); }

  // Declared before the session, which is handed this stream: members are destroyed in reverse
  // order, so the stream outlives it.
  std::ostringstream _err;
  std::optional<letterloft::HeadlessSession> _session;
};

// On a screen narrower than 9:16 the field narrows with it, so no balloon is cut off at
// the edges; a wider screen keeps the 9:16 field and shows sky beside it.
TEST_F(GameSceneFitTest, TheFieldFitsBetweenTheScreenEdges) {
  // The inner wall position is half the field's width in world units, with a half height of 10. At
  // 1080 x 2340 that is 10 * 1080 / 2340, about 4.615; at 1536 x 2048 it would be 7.5, but the
  // field stays at 9:16, which gives 5.625.
  struct Case {
    letterloft::ScreenSetting screen;
    float wallInnerX;
  } cases[] = {
      {{1080, 1920}, 5.625f},
      {{1080, 2340}, 10.0f * 1080 / 2340},
      {{1536, 2048}, 5.625f},
  };
  for (const Case& c : cases) {
    load(false, {}, c.screen);
    // The position is the wall's centre; half a unit inward lies its inner face.
    const float wall = find("RightWall")->transform().position().x - 0.5f;
    EXPECT_NEAR(wall, c.wallInnerX, 1e-4) << c.screen.width << "x" << c.screen.height;
    EXPECT_NEAR(find("LeftWall")->transform().position().x + 0.5f, -c.wallInnerX, 1e-4);
    // Spawns stay a balloon's width inside the walls.
    EXPECT_NEAR(find("Right")->transform().position().x, c.wallInnerX - 0.625f, 1e-4);
    _session.reset();
  }
}

TEST_F(GameSceneFitTest, CameraAndInterfaceLeaveTheBannerBand) {
  load(false);
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(cam->getComponent<letterloft::CameraController>(), nullptr);
  // The headless screen: 540 x 960 at 160 dpi, d = 1: bands of 60 and 55 pixels.
  EXPECT_NEAR(cam->rect.y, 60.0f / 960, 1e-6);
  engine::GameObject* safe = find("SafeArea");
  ASSERT_NE(safe, nullptr);
  // Anchors are fractions of the parent's height: 55 / 960 is about 0.057, slightly below the
  // camera's 0.0625.
  EXPECT_NEAR(safe->rectTransform()->anchorMin().y, 55.0f / 960, 1e-6);
  EXPECT_FLOAT_EQ(safe->getComponent<letterloft::SafeArea>()->safeAreaScale, 1);
  engine::GameObject* bg = find("BannerBG");
  ASSERT_NE(bg, nullptr);
  // As a sibling of the safe area rather than its child, the backdrop is not confined by the
  // anchors checked above.
  EXPECT_EQ(bg->parentObject(), safe->parentObject()) << "moved up to the canvas";
  ASSERT_NE(letterloft::PopupController::instance, nullptr);
  EXPECT_EQ(find("PopupFade")->parentObject(), safe->parentObject());
  for (const char* screen : {"GameOverNormal", "GameOverEndless"})
    EXPECT_TRUE(
        find(screen)->getComponent<letterloft::AnimationController>()->hasState("BalloonSplash"))
        << screen;
}

// Fifteen frames at 60 per second give each animation a quarter of a second. The fade must reach
// 0.5 when open and exactly 0 once closed.
TEST_F(GameSceneFitTest, PopupHostOpensAndTheBackKeyClosesIt) {
  load(false);
  auto* host = letterloft::PopupController::instance;
  ASSERT_NE(host, nullptr);
  auto& content = engine::createRectObject("Popup");
  content.addComponent<engine::Image>();
  host->setPopup(content);
  host->popIn();
  for (int i = 0; i < 15; ++i) _session->frame();
  EXPECT_NEAR(host->fade->color.a, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(host->holder->transform().localScale().x, 1);
  // Back enters as raw input, so the test covers the route from the engine to the host instead of
  // calling the host directly.
  engine().injectInput({engine::RawInputKind::Back, {}, 0});
  for (int i = 0; i < 15; ++i) _session->frame();
  EXPECT_FALSE(content.activeSelf());
  EXPECT_EQ(host->fade->color.a, 0);
}

TEST_F(GameSceneFitTest, NoAdsGivesTheCameraTheWholeScreenButTheInterfaceKeepsItsBand) {
  load(false, {"ad_status"});
  EXPECT_EQ(engine::Camera::main()->rect, (engine::Rect{0, 0, 1, 1}));
  EXPECT_NEAR(find("SafeArea")->rectTransform()->anchorMin().y, 55.0f / 960, 1e-6);
}

TEST_F(GameSceneFitTest, DeveloperPanelOnlyWithDev) {
  load(false);
  EXPECT_EQ(find("DeveloperPanel"), nullptr);
  EXPECT_EQ(find("DevWinButton"), nullptr);
}

TEST_F(GameSceneFitTest, DevWinButtonWinsTheLevel) {
  load(true);
  ASSERT_NE(find("DeveloperPanel"), nullptr);
  for (const char* t : {"RedToggle", "OrangeToggle", "PurpleToggle", "BlueToggle", "ModeToggle"})
    EXPECT_NE(find(t), nullptr) << t;
  // Starts the game through the listener directly; only the win button is tested with a real
  // press.
  letterloft::ClickListener::Instance->onPlayClicked();
  for (int i = 0; i < 30; ++i) _session->frame();
  engine::GameObject* win = PointerDriver::findActive("DevWinButton");
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(PointerDriver::reachable(engine(), *win)) << "drawn above the field";
  // Read before the press, so the check is relative and does not depend on the starting level.
  const int level = letterloft::PrefsManager::GetLevel();
  PointerDriver::pressObject(engine(), *win);
  _session->frame();
  EXPECT_EQ(letterloft::PrefsManager::GetLevel(), level + 1);
  EXPECT_NE(PointerDriver::findActive("NextLevelButton"), nullptr) << "the win screen shows";
}

TEST_F(GameSceneFitTest, DevModeToggleFollowsTheStoredMode) {
  // The stored 1 stands for Endless, and the toggle has to show it without being pressed.
  load(true, {"game_mode"});
  EXPECT_EQ(letterloft::GameConfig::Mode, letterloft::GameType::Endless);
  EXPECT_TRUE(find("ModeToggle")->getComponent<engine::Toggle>()->isOn());
}

// On each screen shape the band under the interface holds the banner the ad network shows
// there (the tablet's 728 x 90 leaderboard too), the banner stays clear of the word bar and
// of the field, and a press anywhere on the word bar reaches the game, never the banner.
TEST_F(GameSceneFitTest, TheBannerBandHoldsTheShownBannerAndTheWordBarKeepsItsPresses) {
  struct Case {
    const char* what;
    letterloft::ScreenSetting screen;
    std::optional<letterloft::SafeAreaSetting> safeArea;
    letterloft::DpiSetting dpi;
    int bannerHeight;  // density-independent units
  };
  // The notched phone's safe area starts 80 pixels up and ends at 80 + 2120 = 2200, which leaves
  // 140 of the 2340 pixels at the top.
  const Case cases[] = {
      {"phone", {1080, 1920}, {}, {420, 420}, 50},
      {"notched phone with a gesture bar", {1080, 2340}, {{0, 80, 1080, 2120}}, {409, 411}, 50},
      {"tablet", {1536, 2048}, {}, {264, 264}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(false, {}, c.screen, c.safeArea, c.dpi);
    app_test::press(*_session, "PlayButton");
    // Waits at most 300 frames, or 5 s, for a banner of the expected height; one of another height
    // does not end the wait.
    for (int i = 0; i < 60 * 5; ++i) {
      const auto shown = letterloft::SimulatedAdSdk::anyBannerOnScreen();
      if (shown && shown->height == c.bannerHeight) break;
      _session->frame();
    }
    const auto shown = letterloft::SimulatedAdSdk::anyBannerOnScreen();
    ASSERT_TRUE(shown && shown->height == c.bannerHeight);
    _session->frame();
    // The item pointers below look into this list, so it has to stay alive and unchanged until
    // their boxes are read.
    const engine::DrawList& list = engine().buildDrawList();
    const engine::DrawItem* bannerItem = app_test::drawnBy(list, "TestBanner");
    const engine::DrawItem* barItem = app_test::drawnBy(list, "WordBar");
    ASSERT_NE(bannerItem, nullptr);
    ASSERT_NE(barItem, nullptr);
    const engine::Rect banner = app_test::boxOf(*bannerItem), bar = app_test::boxOf(*barItem);
    // Pixels per density-independent unit, from the mean of both dpi values: 420 gives 2.625, so a
    // 50 unit banner is about 131 pixels high; the tablet's 264 gives 1.65 and 148.5 pixels for 90
    // units.
    const float d = (c.dpi.x + c.dpi.y) / 2 / 160;
    EXPECT_NEAR(banner.h, c.bannerHeight * d, 1) << "drawn at its size on that screen";
    const float inset = c.safeArea ? c.safeArea->y : 0;
    // Draw list y grows downward while the safe area's y counts from the bottom, so the inset is
    // subtracted from the viewport's lower edge.
    EXPECT_NEAR(banner.y + banner.h, list.viewport.y + list.viewport.h - inset, 1)
        << "on the safe area's bottom edge";
    EXPECT_GE(banner.x, list.viewport.x - 0.5f);
    EXPECT_LE(banner.x + banner.w, list.viewport.x + list.viewport.w + 0.5f);
    EXPECT_LE(bar.y + bar.h, banner.y + 0.5f) << "the word bar ends above the banner";
    EXPECT_LE(list.worldViewport.y + list.worldViewport.h, banner.y + 0.5f)
        << "and so does the field";
    // Samples the centres of a 4 by 12 grid, so no point falls on the bar's edge: the first column
    // lies at 1/24 of the width, the last at 23/24.
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 12; ++col) {
        const engine::Vec2 p{bar.x + bar.w * (static_cast<float>(col) + 0.5f) / 12,
                             bar.y + bar.h * (static_cast<float>(row) + 0.5f) / 4};
        const engine::PointerHit hit = engine().input().raycast(p);
        // The hit may be a child of the banner, so the whole parent chain is checked. A press that
        // hits no element passes.
        for (const engine::GameObject* o = hit.element; o; o = o->parentObject())
          EXPECT_NE(o->name, "TestBanner") << "a press at " << p.x << "," << p.y;
      }
    }
    _session.reset();
  }
}

}  // namespace
