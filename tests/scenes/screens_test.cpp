// The scenes on their own, with no run harness around them (this program links only the
// scenes and what they are built from): every row of the screens' list is built in the
// "Game" scene under its name, and only the start screen shows when a returning player's
// game opens (a first launch starts its first game by itself).
#include "scenes/screens.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/core/scene.h"
#include "scenes/scenes.h"

namespace {

using letterloft::scene::Screen;
using letterloft::scene::ScreenInfo;

TEST(ScenesTest, EveryScreenOfTheListIsBuiltUnderItsName) {
  engine::EngineConfig cfg;
  cfg.seed = 5;
  engine::Engine e(cfg);
  engine::Prefs::SetInt("one_shottutorial_1", 1);
  letterloft::setRunLanguage(std::nullopt, false);
  letterloft::registerScenes();
  engine::SceneManager::LoadScene(letterloft::kLoadingScene);
  // The loading screen stays up at least 5.5 s, until the words are ready.
  for (int frame = 0; frame < 60 * 30 && e.activeScene() != letterloft::kGameScene; ++frame)
    e.frame();
  ASSERT_EQ(e.activeScene(), letterloft::kGameScene);
  e.runFor(1.0);
  for (const ScreenInfo& info : letterloft::scene::kScreens) {
    SCOPED_TRACE(info.name);
    const engine::GameObject* s = engine::findObject(info.name, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->activeInHierarchy(), info.screen == Screen::Start);
  }
}

}  // namespace
