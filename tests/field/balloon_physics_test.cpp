// Balloons under real physics: they rise, pile up under a static ceiling between the
// field's walls, and the first one to touch the thorn's red line (layer 9) ends the game
// through the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/renderers.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/balloon_template.h"
#include "field/layers.h"
#include "field/thorn.h"
#include "field_fixture.h"
#include "session/board_controller.h"
#include "session/game_manager.h"
#include "word/word_controller.h"

using namespace letterloft;
using field_test::FieldTest;

namespace {

// A static box (a wall or the ceiling) centred at (x, y).
engine::BoxCollider2D& box(const char* name, float x, float y, float w, float h) {
  auto& o = field_test::marker(name, x, y);
  return o.addComponent<engine::BoxCollider2D>(engine::Vec2{w, h});
}

class BalloonPhysicsTest : public FieldTest {
 protected:
  // World radius of a balloon's solid volume at the default scale.
  const float radius = BalloonTemplateDef{}.colliderRadius * BalloonGenerator::BalloonScale;
};

TEST_F(BalloonPhysicsTest, BalloonsRiseAndPileUpUnderTheCeiling) {
  // Field 7 units wide, ceiling's underside at y = 7; balloons appear at y = -3.
  box("Ceiling", 0, 7.5f, 10, 1);
  box("LeftWall", -4, 0, 1, 20);
  box("RightWall", 4, 0, 1, 20);
  BalloonGenerator& g = makeGenerator(3.0f, -8.0f);
  engine.frame();
  g.range = 3.0f;
  for (int i = 0; i < 14; ++i) {
    g.spawnBalloon(U'A');
    engine.runFor(0.4);
  }
  engine.runFor(15);

  auto& list = BalloonGenerator::BalloonList;
  ASSERT_EQ(list.size(), 14u);
  float lowest = 1e9f, highest = -1e9f;
  for (const auto& b : list) {
    const engine::Vec3 p = b->transform().position();
    EXPECT_LE(p.y + radius, 7.0f + 0.05f) << "under the ceiling";
    EXPECT_LE(std::abs(p.x) + radius, 3.5f + 0.05f) << "between the walls";
    EXPECT_TRUE(b->everHitAnything);
    EXPECT_LT(b->rb->velocity().magnitude(), 0.3f) << "the pile has come to rest";
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  EXPECT_GT(highest - lowest, radius)
      << "more balloons than fit in one row: the pile grows downward";
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      EXPECT_GE(engine::distance(list[i]->transform().position(), list[j]->transform().position()),
                2 * radius - 0.05f);

  g.StartGeneration();
  EXPECT_FLOAT_EQ(BalloonGenerator::ClosestBalloonPositionY, lowest);
}

class RedLineTest : public BalloonPhysicsTest {
 protected:
  RedLineTest() {
    engine::JavaBridge::setStatic("android.os.Build$VERSION", "SDK_INT", 30);
    engine.buildDeferred([&] {
      generator = &makeGenerator(3.0f, -8.0f);
      auto& thornObject = engine::createGameObject("Thorn");
      thorn = &thornObject.addComponent<Thorn>();
      auto& spikes = engine::createGameObject("Spikes", &thornObject.transform());
      // The red line's volume rides on the spike line, above where balloons appear.
      spikes.transform().setPosition({0, 2, 0});
      auto& line = engine::createGameObject("RedLine", &spikes.transform());
      line.layer = Layers::RedLine;
      auto& trigger = line.addComponent<engine::BoxCollider2D>(engine::Vec2{8, 0.2f});
      trigger.setIsTrigger(true);
      thorn->thornTransform = &spikes.transform();
      thorn->redLine = &line.addComponent<engine::SpriteRenderer>();
      auto& word = engine::createGameObject("Word").addComponent<WordController>();
      auto& board = engine::createGameObject("Board").addComponent<BoardController>();
      board.balloonGenerator = generator;
      board.thorn = thorn;
      board.wordController = &word;
      session = &engine::createGameObject("Session").addComponent<GameManager>();
    });
    session->onGameOver += [this] { ++gameOvers; };
    engine.frame();
    GameManager::IsPlaying = true;
  }

  BalloonGenerator* generator = nullptr;
  Thorn* thorn = nullptr;
  GameManager* session = nullptr;
  int gameOvers = 0;
};

TEST_F(RedLineTest, FirstBalloonOnTheRedLineEndsTheGameOnce) {
  // Two balloons side by side reach the line in the same step.
  Balloon& a = *generator->spawnBalloon(U'A', -1.5f).gameObject().getComponent<Balloon>();
  Balloon& b = *generator->spawnBalloon(U'K', 1.5f).gameObject().getComponent<Balloon>();
  for (int i = 0; i < 600 && GameManager::IsPlaying; ++i) engine.frame();
  ASSERT_FALSE(GameManager::IsPlaying);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(a.rb->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  EXPECT_EQ(a.rb->velocity(), (engine::Vec2{0, 0}));
  const float stoppedAt = a.transform().position().y;
  EXPECT_LT(stoppedAt, 2.0f) << "it stopped where it touched the line";

  // Later contacts, from this or new balloons, do nothing.
  generator->spawnBalloon(U'R', 0);
  engine.runFor(5);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_FLOAT_EQ(a.transform().position().y, stoppedAt);
  (void)b;
}

TEST_F(RedLineTest, OtherLayersDoNotEndTheGame) {
  auto& other = marker("Detector", 0, 0);
  other.layer = Layers::PillarDetector;
  other.addComponent<engine::BoxCollider2D>(engine::Vec2{8, 0.2f}).setIsTrigger(true);
  generator->spawnBalloon(U'A', -1.5f);
  engine.runFor(1.5);
  EXPECT_TRUE(GameManager::IsPlaying) << "the balloon crossed a layer-11 volume";
  EXPECT_EQ(gameOvers, 0);
}

}  // namespace
