// The back key, the double-tap guard and the scene changes.
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_events.h"
#include "game/game_fixture.h"
#include "kit/scale_button.h"
#include "ui/avoid_multi_click.h"
#include "ui/back_button_controller.h"
#include "ui/scene_controller.h"

namespace game_test {
namespace {

using letterloft::AvoidMultiClick;
using letterloft::BackButtonController;
using letterloft::SceneController;

using NavigationTest = GameTest;

// Exercises navigation through a running engine: a raw Back event reaches the installed action, a
// guard limits a button's clicks over time, and scene requests end in registered load functions.
// Input is queued and then handled by a frame, so pressBack does both. Counters captured by the
// callbacks show how often each one ran.
void pressBack(engine::Engine& e) {
  e.injectInput({engine::RawInputKind::Back, {}, 0});
  e.frame();
}

TEST_F(NavigationTest, BackKeyRunsTheOneInstalledAction) {
  auto& back = engine::createGameObject("Back").addComponent<BackButtonController>();
  EXPECT_EQ(BackButtonController::instance, &back);
  engine.frame();
  pressBack(engine);  // no action: nothing happens
  int first = 0, second = 0;
  back.onBackClicked = [&] { ++first; };
  back.onBackClicked = [&] { ++second; };
  pressBack(engine);
  EXPECT_EQ(first, 0) << "assigning replaces";
  EXPECT_EQ(second, 1);
  engine.runFrames(3);
  EXPECT_EQ(second, 1) << "only on the frame of the key";
  back.setDefaultAction();
  // Calls the handler directly, with no key event and no frame, so the count rises at once.
  back.backClicked();
  EXPECT_EQ(second, 2) << "the default action leaves the current one in place";
}

TEST_F(NavigationTest, GuardedButtonClicksOncePerDelay) {
  auto& o = engine::createRectObject("Button");
  auto& button = o.addComponent<kit::ScaleButton>();
  auto& guard = o.addComponent<AvoidMultiClick>();
  guard.delay = 0.5f;
  int clicks = 0;
  button.onClick += [&] { ++clicks; };
  engine.frame();
  button.Invoke();
  // No time has passed since the first click, so the 0.5 s delay swallows this one.
  button.Invoke();
  EXPECT_EQ(clicks, 1);
  engine.runFor(0.3);
  button.Invoke();
  EXPECT_EQ(clicks, 1);
  // Now 0.6 s after the accepted click. Had the refused click at 0.3 s restarted the delay, only
  // 0.3 s would count and this click would be refused too.
  engine.runFor(0.3);
  button.Invoke();
  EXPECT_EQ(clicks, 2);
}

TEST_F(NavigationTest, SceneChangesLoadByName) {
  int games = 0, menus = 0;
  engine::SceneManager::registerScene("Game", [&] { ++games; });
  engine::SceneManager::registerScene("Menu", [&] { ++menus; });
  SceneController::OpenGame();
  // The request is given a frame to load the scene before the counter is read.
  engine.frame();
  EXPECT_EQ(games, 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
  SceneController::OpenMenu();
  engine.frame();
  EXPECT_EQ(menus, 1);
}

}  // namespace
}  // namespace game_test
