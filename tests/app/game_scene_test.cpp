// The "Game" scene as authored: its layout numbers, the buttons the flow needs where a
// press reaches them, a thorn step of one world unit, and an unplayed game that ends when
// the pile of balloons reaches the thorn, followed by a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "scenes/game_scene.h"
#include "app/headless_runner.h"
#include "players/pointer_driver.h"
#include "app_fixture.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/utf8.h"
#include "engine/render/draw_list.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/balloon_template.h"
#include "field/letter.h"
#include "session/board_controller.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "word/word_controller.h"

namespace {

using letterloft::PointerDriver;
namespace scene = letterloft::scene;

class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() : _session(options(), {}, app_test::freshDir() / "data", _err) {
    EXPECT_TRUE(_session.ok()) << _err.str();
    while (engine().activeScene() != "Game") _session.frame();
    _session.frame();  // started
  }

  static letterloft::Options options() {
    auto o = app_test::headlessOptions(17, 1000);
    // A balloon every 0.4 s instead of 1.8 s: the field fills in a minute and a half.
    o.remotes.push_back("max_spawn_time=0.4");
    return o;
  }
  engine::Engine& engine() { return _session.engine(); }
  void runFor(double seconds) { app_test::runFor(_session, seconds); }
  engine::GameObject& object(const char* name) {
    engine::GameObject* o = engine::findObject(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void press(const char* name) { app_test::press(_session, name); }

  std::ostringstream _err;
  letterloft::HeadlessSession _session;
};

float y(engine::GameObject& o) { return o.transform().position().y; }

TEST_F(GameSceneTest, LayoutPutsTheFieldBetweenTheThornAndTheCeiling) {
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 10);
  EXPECT_FLOAT_EQ(object("Left").transform().position().x,
                  -object("Right").transform().position().x);
  EXPECT_GT(object("Right").transform().position().x, 1.2f);
  // Balloons appear 5 above the spawn marker: just above the red line, below the ceiling.
  const float spawnY = y(object("SpawnPoint")) + 5;
  EXPECT_NEAR(spawnY, scene::kThornTipY + scene::kSpawnAboveThorn, 1e-4);
  EXPECT_NEAR(y(object("RedLine")), scene::kThornTipY, 1e-4);
  const engine::Rect ceiling = object("Ceiling").getComponent<engine::BoxCollider2D>()->bounds();
  EXPECT_NEAR(ceiling.y, scene::kCeilingY, 1e-4);
  EXPECT_EQ(object("RedLine").layer, 9);

  // At start only the play button takes a press; the game-over and win buttons wait.
  EXPECT_TRUE(PointerDriver::reachable(engine(), object("PlayButton")));
  EXPECT_EQ(PointerDriver::findActive("RestartButton"), nullptr);
  EXPECT_EQ(PointerDriver::findActive("TryAgainButton"), nullptr);
  EXPECT_EQ(PointerDriver::findActive("NextLevelButton"), nullptr);
  press("PlayButton");
  EXPECT_TRUE(letterloft::GameManager::IsPlaying);
  runFor(1);
  EXPECT_TRUE(PointerDriver::reachable(engine(), object("RemoveLetterButton")));
  EXPECT_EQ(letterloft::WordController::Instance->letters().size(),
            static_cast<std::size_t>(letterloft::GameManager::Game->wordLength));
}

// One penalty step lifts the thorn, its red line and the spawn marker by one world unit.
TEST_F(GameSceneTest, AThornStepIsOneWorldUnit) {
  press("PlayButton");
  const float red = y(object("RedLine")), spawn = y(object("SpawnPoint"));
  letterloft::BoardController::Instance->RaiseBottomLimit(1);
  runFor(0.7);
  EXPECT_NEAR(y(object("RedLine")) - red, 1, 1e-3);
  EXPECT_NEAR(y(object("SpawnPoint")) - spawn, 1, 1e-3);
}

// A rewarded video is loaded by then, so the game-over screen offers only the try-again;
// watching the video to its end resumes the same game on a cleared board.
TEST_F(GameSceneTest, AnUnplayedGameEndsAtTheThornAndAWatchedVideoResumesIt) {
  press("PlayButton");
  int gameOvers = 0;
  letterloft::GameManager::Instance->onGameOver += [&] { ++gameOvers; };
  // About a hundred balloons fill the field from the ceiling down.
  for (int i = 0; i < 60 * 180 && gameOvers == 0; ++i) _session.frame();
  ASSERT_EQ(gameOvers, 1);
  EXPECT_FALSE(letterloft::GameManager::IsPlaying);
  EXPECT_GT(letterloft::BalloonGenerator::BalloonList.size(), 70u);
  // The balloon that touched the red line stays where it touched.
  float lowest = 1e9f;
  for (const auto& b : letterloft::BalloonGenerator::BalloonList)
    if (b) lowest = std::min(lowest, b->transform().position().y);
  const float radius =
      letterloft::BalloonTemplateDef{}.triggerRadius * letterloft::BalloonGenerator::BalloonScale;
  EXPECT_LT(lowest, scene::kThornTipY + radius + 0.1f);

  const int level = letterloft::PrefsManager::GetLevel();
  runFor(1.5);  // the game-over screen opens 1.3 s after the game over
  EXPECT_EQ(PointerDriver::findActive("RestartButton"), nullptr);
  press("TryAgainButton");
  ASSERT_EQ(letterloft::SimulatedAdSdk::showing(), letterloft::AdShowing::Rewarded);
  runFor(letterloft::SimulatedAdSdk::rewardSeconds() + 0.1);
  press("AdCloseButton");
  EXPECT_TRUE(letterloft::GameManager::IsPlaying);
  EXPECT_EQ(PointerDriver::findActive("TryAgainButton"), nullptr);
  EXPECT_EQ(letterloft::PrefsManager::GetLevel(), level);
  runFor(0.1);
  EXPECT_TRUE(letterloft::BalloonGenerator::BalloonList.size() <= 1u);
}

// A popped letter flies into its tile in front of everything on its way (the bars, the
// meters), starts at the size of the balloon's glyph and lands at the size the tile then
// shows.
using app_test::boxOf;
using app_test::overlap;

engine::Vec2 centreOf(const engine::DrawItem& it) {
  const engine::Rect r = boxOf(it);
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// The item of `kind` showing `text` (a glyph: its first code point) nearest `near`.
const engine::DrawItem* nearest(const engine::DrawList& list, engine::DrawKind kind,
                                const std::string& text, engine::Vec2 near) {
  const engine::DrawItem* best = nullptr;
  float bestD = 1e18f;
  for (const engine::DrawItem& it : list.items) {
    if (it.kind != kind) continue;
    const std::string shown =
        kind == engine::DrawKind::Text ? it.text : engine::EncodeUtf8(it.glyph);
    if (shown != text) continue;
    const engine::Vec2 c = centreOf(it);
    const float d = (c.x - near.x) * (c.x - near.x) + (c.y - near.y) * (c.y - near.y);
    if (d < bestD) bestD = d, best = &it;
  }
  return best;
}

TEST_F(GameSceneTest, APoppedLetterShowsAboveTheBarsAllTheWayAndLandsAtTheTilesSize) {
  press("PlayButton");
  runFor(1.5);
  letterloft::Balloon* balloon = nullptr;
  for (const auto& b : letterloft::BalloonGenerator::BalloonList)
    if (b && PointerDriver::pressable(*b) && PointerDriver::reachable(engine(), b->gameObject()))
      balloon = b.get();
  ASSERT_NE(balloon, nullptr);
  const std::string letter = engine::EncodeUtf8(balloon->letter->letter);
  // The glyphs as drawn just before the press; the pressed one is where the flight starts.
  const engine::DrawList before = engine().buildDrawList();
  PointerDriver::pressObject(engine(), balloon->gameObject());
  _session.frame();

  int frames = 0;
  float glyphPixels = 0, firstPixels = 0, lastPixels = 0;
  engine::Vec2 last{};
  while (engine::findObject("FlyingLetter")) {
    const engine::DrawList& list = engine().buildDrawList();
    std::size_t at = list.items.size();
    for (std::size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].source == "FlyingLetter") at = i;
    ASSERT_LT(at, list.items.size()) << "not drawn at frame " << frames;
    const engine::DrawItem& flying = list.items[at];
    EXPECT_GE(at, list.worldItems) << "drawn with the interface";
    for (std::size_t i = at + 1; i < list.items.size(); ++i)
      EXPECT_FALSE(overlap(boxOf(list.items[i]), boxOf(flying)))
          << list.items[i].source << " covers the letter at frame " << frames;
    if (frames == 0) {
      const auto* glyph = nearest(before, engine::DrawKind::Glyph, letter, centreOf(flying));
      ASSERT_NE(glyph, nullptr);
      glyphPixels = glyph->pixelSize;
      firstPixels = flying.pixelSize;
    }
    lastPixels = flying.pixelSize;
    last = centreOf(flying);
    _session.frame();
    ASSERT_LT(++frames, 60) << "the flight takes 0.5 s";
  }
  EXPECT_GE(frames, 25);
  EXPECT_NEAR(firstPixels, glyphPixels, glyphPixels * 0.05f) << "it leaves at the glyph's size";
  const auto* landed = nearest(engine().buildDrawList(), engine::DrawKind::Text, letter, last);
  ASSERT_NE(landed, nullptr);
  EXPECT_NEAR(lastPixels, landed->pixelSize, landed->pixelSize * 0.05f)
      << "and lands at the tile's";
}

}  // namespace
