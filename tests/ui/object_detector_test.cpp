// The contact relay: one call per physics step for each collider inside the trigger,
// none once it has left, none while the relay's object is inactive.
#include "ui/object_detector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using letterloft::ObjectDetector;

// Places a trigger zone and a ball at the origin and records each relayed collider in a vector,
// whose length is compared with the number of physics steps. The phases build on each other: the
// ball rests inside, is moved out, then returns while the zone is switched off and on again.
TEST(ObjectDetectorTest, RelaysEveryStepWhileAColliderStaysInside) {
  engine::Engine e;
  // Without this the ball would fall out of the zone, which reaches only 2 units from its centre.
  e.physics().setGravity({0, 0});
  auto& zone = engine::createGameObject("zone");
  zone.addComponent<engine::BoxCollider2D>(engine::Vec2{4, 4}).setIsTrigger(true);
  auto& detector = zone.addComponent<ObjectDetector>();
  std::vector<engine::Collider*> seen;
  detector.onTriggerStay = [&](engine::Collider& c) { seen.push_back(&c); };
  auto& ball = engine::createGameObject("ball");
  ball.addComponent<engine::Rigidbody2D>();
  auto& ballCollider = ball.addComponent<engine::CircleCollider2D>(0.5f);
  // Far away: never inside.
  auto& far = engine::createGameObject("far");
  far.transform().setPosition({20, 0, 0});
  far.addComponent<engine::Rigidbody2D>();
  far.addComponent<engine::CircleCollider2D>(0.5f);

  e.runFor(0.5);
  const long long steps = e.physics().stepCount();
  // Keeps the equality below from passing as 0 == 0.
  ASSERT_GT(steps, 10);
  EXPECT_EQ(static_cast<long long>(seen.size()), steps) << "once per step";
  for (engine::Collider* c : seen) EXPECT_EQ(c, &ballCollider);

  ball.transform().setPosition({10, 0, 0});  // out
  e.runFor(0.2);
  // Counted only after 0.2 s, so a contact still reported around the move does not matter.
  const std::size_t afterLeaving = seen.size();
  e.runFor(0.3);
  EXPECT_EQ(seen.size(), afterLeaving);

  ball.transform().setPosition({0, 0, 0});
  // The ball is back inside already, so only the inactive zone can explain the silence.
  zone.setActive(false);
  e.runFor(0.3);
  EXPECT_EQ(seen.size(), afterLeaving) << "inactive: nothing relayed";
  zone.setActive(true);
  e.runFor(0.3);
  EXPECT_GT(seen.size(), afterLeaving) << "relaying again once active";
}

}  // namespace
