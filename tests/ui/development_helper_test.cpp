// The developer toggles: the stored game mode, the colour flags that the balloons read,
// the win button, and the frame rate.
#include "ui/development_helper.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/canvas/ui_elements.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/platform/screen.h"
#include "field/balloon.h"
#include "field/field_fixture.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "ui/fps_controller.h"
#include "ui/toggle_listener.h"

namespace {

using namespace letterloft;

// Drives the developer components through simulated pointer clicks and checks what they leave in
// static game state and in the stored preferences. Tests build their component with withToggle,
// which wires it up before it wakes and then runs a frame; only after that are clicks delivered.
// Results are read back from GameConfig::Mode, the preference keys, the game session and the
// colours of balloons that a real generator spawns.
class DevToggleTest : public field_test::FieldTest {
 protected:
  // A toggle on its own object with `T` beside it, woken as a scene would.
  template <class T>
  T& withToggle(const char* name, const std::function<void(T&, engine::Toggle&)>& configure = {}) {
    T* made = nullptr;
    engine.buildDeferred([&] {
      auto& o = engine::createRectObject(name);
      auto& toggle = o.addComponent<engine::Toggle>();
      made = &o.addComponent<T>();
      // Runs inside the deferred build, before the component wakes, so its toggle or colour is
      // already set when it looks up its stored value.
      if (configure) configure(*made, toggle);
    });
    engine.frame();  // started: the handlers are subscribed
    return *made;
  }
  static void click(engine::Toggle& t) {
    engine::PointerEventData e;
    t.onPointerClick(e);
  }
};

TEST_F(DevToggleTest, StoredModeBecomesTheModeAndIsStoredAgain) {
  struct Case {
    int stored;  // -1: nothing stored
    GameType mode;
    int storedAfter;
  };
  for (const Case c : {Case{1, GameType::Endless, 1}, Case{0, GameType::Normal, 0},
                       Case{-1, GameType::Normal, 0}, Case{7, GameType::Normal, 0}}) {
    if (c.stored >= 0) engine::Prefs::SetInt("game_mode", c.stored);
    // Starts from the opposite mode, so the check below passes only if the helper itself wrote the
    // mode.
    GameConfig::Mode = c.mode == GameType::Endless ? GameType::Normal : GameType::Endless;
    auto& helper = withToggle<DevelopmentHelper>(
        "Mode", [](DevelopmentHelper& h, engine::Toggle& t) { h.mode = &t; });
    EXPECT_EQ(GameConfig::Mode, c.mode) << "stored " << c.stored;
    EXPECT_EQ(helper.mode->isOn(), c.mode == GameType::Endless);
    // The stored 7 shows the write-back: it selects Normal, and 0 replaces it.
    EXPECT_EQ(engine::Prefs::GetInt("game_mode", -1), c.storedAfter);
    // The helper must be gone before the next case builds another one under the same name.
    engine::destroy(helper.gameObject());
    engine.frame();
  }
}

TEST_F(DevToggleTest, ModeToggleSwitchesAndStoresTheMode) {
  auto& helper = withToggle<DevelopmentHelper>(
      "Mode", [](DevelopmentHelper& h, engine::Toggle& t) { h.mode = &t; });
  // The clicks below count from Normal: the first must give Endless and store 1, the second Normal
  // and store 0.
  ASSERT_EQ(GameConfig::Mode, GameType::Normal);
  click(*helper.mode);
  EXPECT_EQ(GameConfig::Mode, GameType::Endless);
  EXPECT_EQ(engine::Prefs::GetInt("game_mode", -1), 1);
  click(*helper.mode);
  EXPECT_EQ(GameConfig::Mode, GameType::Normal);
  EXPECT_EQ(engine::Prefs::GetInt("game_mode", -1), 0);
}

TEST_F(DevToggleTest, RedOffStoresZeroAndNoNewBalloonIsRed) {
  BalloonGenerator& generator = makeGenerator(3.0f, -5.0f);
  GameManager::IsPlaying = true;
  auto& red = withToggle<ToggleListener>(
      "Red", [](ToggleListener& l, engine::Toggle&) { l.color = BallonColor::Red; });
  EXPECT_TRUE(red.toggle->isOn()) << "no stored flag: on";
  click(*red.toggle);
  EXPECT_EQ(engine::Prefs::GetInt(PrefsManager::EnabledKey(BallonColor::Red), -1), 0);
  EXPECT_FALSE(ToggleListener::IsEnabled(BallonColor::Red));
  std::set<BallonColor> seen;
  // If the four colours were drawn evenly, 60 balloons would miss red by chance about 3 times in
  // 100 million, so its absence is down to the flag.
  for (int i = 0; i < 60; ++i)
    seen.insert(generator.spawnBalloon(U'A', 0).gameObject().getComponent<Balloon>()->color);
  // Comparing the whole set also proves that the other three colours are still drawn.
  EXPECT_EQ(seen,
            (std::set<BallonColor>{BallonColor::Orange, BallonColor::Purple, BallonColor::Blue}));
  click(*red.toggle);
  EXPECT_EQ(engine::Prefs::GetInt(PrefsManager::EnabledKey(BallonColor::Red), -1), 1);
}

TEST_F(DevToggleTest, TogglesShowTheStoredFlagsAndAllOffFallsBackToEveryColour) {
  engine::Prefs::SetInt(PrefsManager::EnabledKey(BallonColor::Blue), 0);
  engine::Prefs::SetInt(PrefsManager::EnabledKey(BallonColor::Orange), 5);  // not 1: off
  // Filled in the order of the loop: 0 is red, 1 orange, 2 purple, 3 blue.
  std::vector<ToggleListener*> listeners;
  for (BallonColor c :
       {BallonColor::Red, BallonColor::Orange, BallonColor::Purple, BallonColor::Blue})
    listeners.push_back(&withToggle<ToggleListener>(
        "Colour", [c](ToggleListener& l, engine::Toggle&) { l.color = c; }));
  EXPECT_TRUE(listeners[0]->toggle->isOn());
  EXPECT_FALSE(listeners[1]->toggle->isOn());
  EXPECT_TRUE(listeners[2]->toggle->isOn());
  EXPECT_FALSE(listeners[3]->toggle->isOn());
  EXPECT_TRUE(ToggleListener::AnyEnabled());

  // Capture begins before both clicks to tell them apart: with red off purple is still on, so
  // nothing is logged; purple's click turns off the last colour.
  engine::LogCapture log;
  click(*listeners[0]->toggle);
  EXPECT_FALSE(log.contains("every balloon colour is switched off"));
  click(*listeners[2]->toggle);
  EXPECT_FALSE(ToggleListener::AnyEnabled());
  EXPECT_TRUE(log.contains("every balloon colour is switched off"));
  BalloonGenerator& generator = makeGenerator(3.0f, -5.0f);
  std::set<BallonColor> seen;
  for (int i = 0; i < 80; ++i)
    seen.insert(generator.spawnBalloon(U'A', 0).gameObject().getComponent<Balloon>()->color);
  EXPECT_EQ(seen.size(), 4u) << "nothing to draw from: all four colours stay in play";
}

TEST_F(DevToggleTest, WinButtonWinsAtOnceAndFrameRateIsSixty) {
  GameManager* session = nullptr;
  engine.buildDeferred([&] {
    session = &engine::createGameObject("GameManager").addComponent<GameManager>();
    engine::createGameObject("FPS").addComponent<FPSController>();
  });
  // Set after the controller woke, so the 60 has to come from the frame that follows.
  engine::Application::setTargetFrameRate(-1);
  engine.frame();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  int wins = 0;
  session->onGameWin.add([&] { ++wins; });
  const int level = PrefsManager::GetLevel();
  GameManager::IsPlaying = true;
  DevelopmentHelper::DeveloperMode = true;
  // No configure step, so the helper has to start without a linked mode toggle.
  auto& helper = withToggle<DevelopmentHelper>("Dev");
  helper.findWord();
  EXPECT_EQ(wins, 1) << "at once";
  EXPECT_EQ(PrefsManager::GetLevel(), level + 1);
  // The second call comes while the game is already won, so neither the win count nor the stored
  // level may move.
  helper.findWord();
  EXPECT_EQ(wins, 1) << "a won game is not won again";
  EXPECT_EQ(PrefsManager::GetLevel(), level + 1);
}

TEST(DevelopmentHelperStatics, DeveloperModeIsOffWithEveryEngine) {
  {
    // The first engine dies with the inner scope while the static flag would outlive it; a
    // leftover true would leak into the next engine.
    engine::Engine e;
    DevelopmentHelper::DeveloperMode = true;
  }
  engine::Engine e;
  EXPECT_FALSE(DevelopmentHelper::DeveloperMode);
}

}  // namespace
