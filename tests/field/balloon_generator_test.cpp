// The spawner: pace in normal and endless play, placement clear of the lowest balloon,
// the staggered spawns of a word and of a new game, the lowest-balloon measure, resets
// and the end-of-game bursts.
#include "field/balloon_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "field/balloon.h"
#include "field/letter.h"
#include "field_fixture.h"
#include "game/flag_ship.h"
#include "game/game_config.h"
#include "services/simulated/simulated_remote_config.h"

using namespace letterloft;
using field_test::FieldTest;

namespace {

// Shared helpers for placing balloons by hand, so that the tests know exactly which one is lowest.
class BalloonGeneratorTest : public FieldTest {
 protected:
  // No gravity: balloons stay where they are put unless a test moves them.
  BalloonGeneratorTest() { engine.physics().setGravity({0, 0}); }

  static float xOf(const engine::Ref<Balloon>& b) { return b->transform().position().x; }
  static void putAt(Balloon& b, float x, float y) { b.transform().setPosition({x, y, 0}); }
  // Puts the balloon there and keeps it there (it would rise once started).
  static void pin(Balloon& b, float x, float y) {
    // Freezing all constraints holds the balloon against its own rise, so its height stays exact
    // over later frames.
    putAt(b, x, y);
    b.rb->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
  }
};

struct PaceCase {
  GameType mode;
  float elapsed;  // seconds of real time since generation started
  float wait;
};

// Normal play keeps 1.8 s however long it lasts. Endless play falls in a straight line from 1.8 to
// 0.5 over the first 300 s, so 150 s gives 1.8 - 0.65 = 1.15. After that it loses 0.1 per 300 s,
// reaching zero at 1800 s and going below it afterwards.
TEST_F(BalloonGeneratorTest, WaitFollowsTheModeAndTheEndlessRamp) {
  BalloonGenerator& g = makeGenerator();
  const PaceCase cases[] = {
      {GameType::Normal, 0, 1.8f},     {GameType::Normal, 5000, 1.8f},
      {GameType::Endless, 0, 1.8f},    {GameType::Endless, 150, 1.15f},
      {GameType::Endless, 300, 0.5f},  {GameType::Endless, 600, 0.4f},
      {GameType::Endless, 900, 0.3f},  {GameType::Endless, 1200, 0.2f},
      {GameType::Endless, 1800, 0.0f}, {GameType::Endless, 2400, -0.2f},
  };
  for (const PaceCase& c : cases) {
    GameConfig::Mode = c.mode;
    // Moving the start time back stands in for elapsed play, so no frames have to run.
    g._startTime = engine::Time::realtimeSinceStartup() - c.elapsed;
    EXPECT_NEAR(g.getWaitTime(), c.wait, 1e-3f)
        << "mode " << static_cast<int>(c.mode) << " after " << c.elapsed;
  }
}

// Spawns fall at 1.8, 3.6 and 5.4 s. The checks come at 1.75, 1.85 and 5.45 s, just around those
// moments.
TEST_F(BalloonGeneratorTest, NormalPlaySpawnsEveryMaxSpawnTimeOfGameTime) {
  BalloonGenerator& g = makeGenerator();
  engine.frame();
  g.StartGeneration();
  engine.runFor(1.75);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 0u)
      << "the first balloon comes one full wait after the start";
  engine.runFor(0.1);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 1u);
  engine.runFor(3.6);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 3u);
}

TEST_F(BalloonGeneratorTest, TimeScaleStretchesTheWait) {
  BalloonGenerator& g = makeGenerator();
  engine.frame();
  engine::Time::setTimeScale(0);
  g.StartGeneration();
  engine.runFor(10);
  EXPECT_TRUE(BalloonGenerator::BalloonList.empty()) << "nothing spawns while time stands still";

  engine::Time::setTimeScale(0.5f);
  // Generation is started a second time while the first wait is still pending. Exactly one balloon
  // is expected below, so the new start has to replace the old loop and not run beside it.
  g.StartGeneration();
  engine.runFor(3.5);
  EXPECT_TRUE(BalloonGenerator::BalloonList.empty());
  engine.runFor(0.2);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 1u)
      << "1.8 s of game time is 3.6 s of real time at 0.5";
}

// With no balloon on the field to keep clear of, the first one stays at least 1.2 from the centre
// and within the range.
TEST_F(BalloonGeneratorTest, FirstBalloonAvoidsTheCentralStrip) {
  BalloonGenerator& g = makeGenerator(3.0f);
  engine.frame();
  g.range = 3.0f;
  for (int seed = 1; seed <= 40; ++seed) {
    // Fixed seeds make a failure repeatable, and the reset before each spawn makes every balloon a
    // first one again.
    engine::Random::InitState(static_cast<std::uint64_t>(seed));
    g.ResetGeneration();
    const float x = g.spawnBalloon(U'A').position().x;
    EXPECT_GE(std::abs(x), 1.2f) << "seed " << seed;
    EXPECT_LE(std::abs(x), 3.0f) << "seed " << seed;
  }
}

struct PlacementCase {
  float lowestX;
  float otherX;  // a higher balloon, which must not count as the reference
};

// The lowest balloon by height is the reference, not the latest or the nearest. With it at 1.9 and
// a range of 3, the right side offers just 1.1 units, so every new balloon has to go left of 0.7.
TEST_F(BalloonGeneratorTest, NewBalloonKeepsClearOfTheLowestBalloon) {
  BalloonGenerator& g = makeGenerator(3.0f);
  engine.frame();
  g.range = 3.0f;
  const PlacementCase cases[] = {{-2.5f, 0.0f}, {0.0f, 2.0f}, {1.9f, -1.0f}, {3.0f, -3.0f}};
  for (const PlacementCase& c : cases) {
    g.ResetGeneration();
    engine.frame();  // the reset's destroys happen at the end of the frame
    // The decoy sits at height 4 and the reference at -2, so picking the wrong one shows up in
    // lastXPos.
    putAt(*g.spawnBalloon(U'K', c.otherX).gameObject().getComponent<Balloon>(), c.otherX, 4);
    Balloon* lowest = g.spawnBalloon(U'R', c.lowestX).gameObject().getComponent<Balloon>();
    putAt(*lowest, c.lowestX, -2);
    // Positions are random, so a single draw could pass by luck.
    for (int i = 0; i < 30; ++i) {
      const float x = g.spawnBalloon(U'A').position().x;
      EXPECT_EQ(g.lastXPos, c.lowestX);
      EXPECT_GE(std::abs(x - c.lowestX), 1.2f) << "lowest at " << c.lowestX;
      // Keep the lowest balloon the reference: the new ones go above it.
      BalloonGenerator::BalloonList.back()->transform().setPosition({x, 6, 0});
    }
  }
}

// No point between -0.5 and 0.5 is 1.2 away from the centre, so a search by retrying could not
// succeed; the result has to be exactly one of the edges.
TEST_F(BalloonGeneratorTest, TooNarrowFieldFallsBackToAnEdgeInsteadOfLoopingForEver) {
  BalloonGenerator& g = makeGenerator(0.5f);
  engine.frame();
  g.range = 0.5f;
  const float x = g.spawnBalloon(U'A').position().x;
  EXPECT_EQ(std::abs(x), 0.5f);
}

TEST_F(BalloonGeneratorTest, SpawnPlacesScalesNamesAndListsTheBalloon) {
  BalloonGenerator& g = makeGenerator(3.0f, -8.0f);
  engine.frame();
  engine::Transform& t = g.spawnBalloon(U'Ş', 1.5f);
  EXPECT_EQ(t.position(), (engine::Vec3{1.5f, -3.0f, 0}));
  EXPECT_EQ(t.localScale(), (engine::Vec3{0.77f, 0.77f, 0.77f}));
  EXPECT_EQ(t.gameObject().name, "Balloon 1");
  EXPECT_EQ(t.parent(), &g.transform());
  ASSERT_EQ(BalloonGenerator::BalloonList.size(), 1u);
  // This Ref is held past the reset to show that it turns false once its balloon has been
  // destroyed.
  engine::Ref<Balloon> b = BalloonGenerator::BalloonList[0];
  EXPECT_EQ(b->letter->letter, U'Ş');
  EXPECT_EQ(b->letter->mesh(), U'Ş');
  // A spawn leaves -8 here, the value given to makeGenerator, while the generator wakes with -9.1.
  EXPECT_EQ(g.startPositionY, -8.0f);

  // The list empties with the reset, but the objects go at the end of the frame, hence the frame
  // before the checks.
  g.ResetGeneration();
  engine.frame();
  EXPECT_TRUE(BalloonGenerator::BalloonList.empty());
  EXPECT_FALSE(b) << "the reset destroyed the balloon";
  EXPECT_EQ(g.spawnBalloon(U'A', 0).gameObject().name, "Balloon 2") << "the counter is never reset";
}

TEST_F(BalloonGeneratorTest, WakeAndResetPlaceTheSpawnHeight) {
  BalloonGenerator& g = makeGenerator(3.0f, -8.0f);
  // Read before any frame has run, so this height is set on waking: 1.1 below the -8 passed in.
  EXPECT_FLOAT_EQ(g.startPositionY, -9.1f);
  engine.frame();
  EXPECT_FLOAT_EQ(g.orgPosY, -9.1f);
  g.startPositionY = -4;
  // The reset has to bring back the original height and discard the -4 written above.
  g.ResetGeneration();
  EXPECT_FLOAT_EQ(g.startPositionY, -9.1f);
}

TEST_F(BalloonGeneratorTest, RemoteValuesSetScaleAndPace) {
  // Set before the generator exists, so that the values are in place when it reads them.
  SimulatedRemoteConfig::setActiveValue("balloon_scale", "0.5");
  SimulatedRemoteConfig::setActiveValue("max_spawn_time", "2.5");
  makeGenerator();
  engine.frame();
  EXPECT_FLOAT_EQ(BalloonGenerator::BalloonScale, 0.5f);
  EXPECT_FLOAT_EQ(BalloonGenerator::MaxSpawnTime, 2.5f);
  EXPECT_FLOAT_EQ(BalloonGenerator::MidSpawnTime, 0.5f) << "unset keys keep their defaults";
}

// The first letter appears at once and follows the rule for a first balloon. The other two come
// later, at x = 0 and x = 3, where even steps across a field from -3 to 3 would put them.
TEST_F(BalloonGeneratorTest, SpawnWordSpreadsTheLaterLettersOverTheField) {
  BalloonGenerator& g = makeGenerator(3.0f);
  engine.frame();
  g.range = 3.0f;
  engine::Transform* first = g.spawnWord(U"AŞK");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(g.first.get(), &first->gameObject());
  EXPECT_GE(std::abs(first->position().x), 1.2f);
  ASSERT_EQ(BalloonGenerator::BalloonList.size(), 1u);
  // Brackets the delays: the second letter comes between 1.15 and 1.25 s, the third by 1.45 s.
  engine.runFor(1.15);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 1u);
  engine.runFor(0.1);
  ASSERT_EQ(BalloonGenerator::BalloonList.size(), 2u);
  EXPECT_EQ(BalloonGenerator::BalloonList[1]->letter->letter, U'Ş');
  EXPECT_FLOAT_EQ(xOf(BalloonGenerator::BalloonList[1]), 0.0f);
  engine.runFor(0.2);
  ASSERT_EQ(BalloonGenerator::BalloonList.size(), 3u);
  EXPECT_EQ(BalloonGenerator::BalloonList[2]->letter->letter, U'K');
  EXPECT_FLOAT_EQ(xOf(BalloonGenerator::BalloonList[2]), 3.0f);

  g.ResetGeneration();
  engine.frame();
  g.spawnWord(U"A");
  engine.runFor(2);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 1u)
      << "a one-letter word spawns that letter only";
  // An empty word has no first balloon, so callers have to expect null.
  EXPECT_EQ(g.spawnWord(U""), nullptr);
}

TEST_F(BalloonGeneratorTest, NewGameOpensWithFourBalloonsOnlyAfterTheWriteTutorial) {
  BalloonGenerator& g = makeGenerator();
  engine.frame();
  // A value other than 1, so that the reset by handleNewGame can be seen.
  LanguageController::VowelCount = 7;
  // Without the tutorial flag the letter counts are still reset, but no balloon is scheduled.
  g.handleNewGame();
  EXPECT_EQ(LanguageController::VowelCount, 1);
  EXPECT_EQ(LanguageController::ConsonantCount, 1);
  engine.runFor(1);
  EXPECT_TRUE(BalloonGenerator::BalloonList.empty()) << "the first game belongs to the tutorial";

  FlagShip::SetFlag(FlagShip::TutorialWrite);
  // With the flag set, one balloon comes within the call, a second by 0.3 s and four in all by
  // 0.65 s. The further second shows that the opening stops there.
  g.handleNewGame();
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 1u);
  engine.runFor(0.3);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 2u);
  engine.runFor(0.35);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 4u);
  engine.runFor(1);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 4u);
}

// Heights are 5, 3 and 1. The balloon at 1 is skipped until it has touched something, so the
// measure starts at 3 and drops to 1 a frame after its flag is set.
TEST_F(BalloonGeneratorTest, LowestTouchedBalloonIsMeasuredWhileGenerationRuns) {
  BalloonGenerator& g = makeGenerator();
  engine.frame();
  Balloon* a = g.spawnBalloon(U'A', -2).gameObject().getComponent<Balloon>();
  Balloon* b = g.spawnBalloon(U'K', 0).gameObject().getComponent<Balloon>();
  Balloon* c = g.spawnBalloon(U'R', 2).gameObject().getComponent<Balloon>();
  pin(*a, -2, 5);
  pin(*b, 0, 3);
  pin(*c, 2, 1);  // the lowest, but it has touched nothing
  a->everHitAnything = true;
  b->everHitAnything = true;
  g.StartGeneration();
  EXPECT_FLOAT_EQ(BalloonGenerator::ClosestBalloonPositionY, 3.0f) << "measured at once";
  c->everHitAnything = true;
  engine.frame();
  EXPECT_FLOAT_EQ(BalloonGenerator::ClosestBalloonPositionY, 1.0f);
  // Stopping puts the measure back to NoBalloonY at once, and the next frame must not measure
  // again although the balloons are still there.
  g.StopGeneration();
  EXPECT_EQ(BalloonGenerator::ClosestBalloonPositionY, BalloonGenerator::NoBalloonY);
  engine.frame();
  EXPECT_EQ(BalloonGenerator::ClosestBalloonPositionY, BalloonGenerator::NoBalloonY);
}

TEST_F(BalloonGeneratorTest, PopAllBurstsLastFirstAndKeepsTheList) {
  BalloonGenerator& g = makeGenerator();
  engine.frame();
  for (float x : {-2.0f, 0.0f, 2.0f}) g.spawnBalloon(U'A', x);
  engine.frame();
  int pops = 0;
  Balloon::OnBalloonPop += [&](Balloon&) { ++pops; };
  auto& host = engine::createGameObject("host").addComponent<field_test::Host>();
  // Slowed down on purpose: the routine has to restore full speed itself, before its first wait.
  engine::Time::setTimeScale(0.5f);
  host.startRoutine(g.popAllBalloons());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  auto& list = BalloonGenerator::BalloonList;
  // The last balloon bursts inside startRoutine; the others follow about 0.1 s apart, towards the
  // front of the list.
  EXPECT_FALSE(list[2]->enabled());
  EXPECT_TRUE(list[1]->enabled());
  engine.runFor(0.11);
  EXPECT_FALSE(list[1]->enabled());
  EXPECT_TRUE(list[0]->enabled());
  engine.runFor(0.1);
  EXPECT_FALSE(list[0]->enabled());
  // Burst balloons are disabled, with letter hidden and collider off, but stay listed.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(pops, 0) << "end-of-game bursts are not counted pops";
  EXPECT_FALSE(list[0]->letter->gameObject().activeSelf());
  EXPECT_FALSE(list[0]->collider->enabled());
}

TEST_F(BalloonGeneratorTest, ResetDuringPopAllEndsTheWalk) {
  BalloonGenerator& g = makeGenerator();
  engine.frame();
  for (float x : {-2.0f, 0.0f, 2.0f}) g.spawnBalloon(U'A', x);
  auto& host = engine::createGameObject("host").addComponent<field_test::Host>();
  engine::RoutineHandle h = host.startRoutine(g.popAllBalloons());
  // Empties the list while the routine waits between two bursts. On resuming it has to notice and
  // finish, not reach for a balloon that is gone. The host stays alive, so the routine ends by
  // itself, and 0.5 s is longer than the whole walk would take.
  g.ResetGeneration();
  engine.runFor(0.5);
  EXPECT_FALSE(h.running());
}

}  // namespace
