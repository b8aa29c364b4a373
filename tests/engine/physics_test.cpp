// 2D physics through the engine's frame loop: gravity and gravity scale, balloons piling
// up under a ceiling, triggers and collisions reported once to both objects, the layer
// matrix, transforms moved or rescaled by game code, activation and destruction, point
// queries, constraints, and a pinned determinism run.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

using namespace engine;

namespace {

// Runs the 2D physics through whole frames and checks the result on transforms, bodies and the
// contacts that Listener components record. The fixture's ball and wall make dynamic circles and
// static boxes, and runSteps counts simulated time in physics steps, not frames. Game code and
// physics share the transforms: a step first takes up what was moved, rescaled or put on another
// layer, then simulates and writes the bodies' places back. Expected values are worked out from kG
// and kStep, so these must agree with the engine's gravity and step length.
constexpr float kG = 9.81f;
// Seconds per physics step, so 50 steps make one second.
constexpr float kStep = 0.02f;

// Records what the physics layer tells its object.
class Listener : public Component {
 public:
  std::vector<Collider*> triggers;
  std::vector<Collision> collisions;
  void onTriggerEnter(Collider& other) override { triggers.push_back(&other); }
  // Keeps a copy so the contact can be examined after the callback; the pointers in it still need
  // the other object to be alive.
  void onCollisionEnter(Collision& c) override { collisions.push_back(c); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;

  GameObject& ball(Vec2 at, float radius = 0.5f, float gravityScale = 1) {
    GameObject& go = createGameObject("ball");
    go.transform().setPosition({at.x, at.y, 0});
    go.addComponent<Rigidbody2D>().setGravityScale(gravityScale);
    go.addComponent<CircleCollider2D>(radius);
    return go;
  }
  // A static box (no rigid body), centred at `at`.
  GameObject& wall(Vec2 at, Vec2 size, bool trigger = false) {
    GameObject& go = createGameObject("wall");
    go.transform().setPosition({at.x, at.y, 0});
    // With no rigid body on the object or above it, the collider gets a static body of its own,
    // which bodyCount includes.
    go.addComponent<BoxCollider2D>(size).setIsTrigger(trigger);
    return go;
  }
  static Rigidbody2D& rb(GameObject& go) { return *go.getComponent<Rigidbody2D>(); }
  static Vec3 pos(GameObject& go) { return go.transform().position(); }
  // Runs frames until `steps` more physics steps have run.
  void runSteps(long long steps) {
    // A frame and a step need not be equally long, so the loop watches the engine's step counter.
    // Do not call this at time scale 0: no step runs then and the loop would never end.
    const long long target = engine.physics().stepCount() + steps;
    while (engine.physics().stepCount() < target) engine.frame();
  }
};

}  // namespace

TEST_F(PhysicsTest, FallingBodyGainsGravityTimesTimeAndMovesItsTransform) {
  GameObject& go = ball({0, 10});
  runSteps(50);  // one second
  const float t = 50 * kStep;
  EXPECT_NEAR(rb(go).velocity().y, -kG * t, 1e-3f);
  EXPECT_NEAR(rb(go).velocity().x, 0, 1e-6f);
  // The exact fall is 4.905 in one second. Updating velocity before position in each step makes it
  // 9.81 * 0.02 * 0.02 * 1275 = 5.003, and the tolerance covers the extra 0.1.
  EXPECT_NEAR(pos(go).y, 10 - 0.5f * kG * t * t, 0.15f);  // explicit steps fall a bit further
  // Exact equality: the transform holds the body's own position, not one blended between two
  // steps.
  EXPECT_EQ(pos(go).xy(), rb(go).position());
}

TEST_F(PhysicsTest, GravityScaleSetsHowFastAndWhichWayABodyFalls) {
  const float scales[] = {0, 1, 0.5f, -1};
  std::vector<GameObject*> balls;
  // Three units between centres keep balls of radius 0.5 from touching, so gravity alone acts on
  // them.
  for (int i = 0; i < 4; ++i) balls.push_back(&ball({i * 3.0f, 0}, 0.5f, scales[i]));
  runSteps(25);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(scales[i]);
    // After 25 steps, half a second, scale 1 gives -4.905, scale 0.5 gives about -2.45 and scale
    // -1 gives +4.905.
    EXPECT_NEAR(rb(*balls[i]).velocity().y, -kG * scales[i] * 25 * kStep, 1e-3f);
    if (scales[i] == 0) {
      EXPECT_EQ(pos(*balls[i]).y, 0);
    } else if (scales[i] < 0) {
      EXPECT_GT(pos(*balls[i]).y, 1);
    }
  }
}

TEST_F(PhysicsTest, RisingBalloonsComeToRestUnderTheCeiling) {
  const float ceilingBottom = 5;
  GameObject& ceiling = wall({0, ceilingBottom + 0.5f}, {6, 1});
  // The side walls' inner faces stand at x = -3 and 3. Balloons 0.9 wide fit six abreast in that
  // gap, hence two rows for twelve.
  wall({-3.5f, 0}, {1, 12});
  wall({3.5f, 0}, {1, 12});
  auto& heard = ceiling.addComponent<Listener>();
  std::vector<GameObject*> balloons;
  // Neighbours within a group of four start about 0.72 apart, less than their 0.9 width, so the
  // solver also has to push them apart.
  for (int i = 0; i < 12; ++i) {
    GameObject& b =
        ball({-2.2f + 0.4f * static_cast<float>(i), -4.0f + 0.6f * static_cast<float>(i % 4)},
             0.45f, -0.5f);
    rb(b).setVelocity({0, 2});
    // Drag takes the speed out of the pile, which has to be nearly still after ten seconds.
    rb(b).setDrag(0.5f);
    balloons.push_back(&b);
  }
  runSteps(500);
  for (GameObject* b : balloons) {
    EXPECT_LE(pos(*b).y + 0.45f, ceilingBottom + 0.02f);
    EXPECT_GT(pos(*b).y, -1.0f);  // twelve balloons fill about two rows under it
    EXPECT_LT(rb(*b).velocity().magnitude(), 0.05f);
  }
  EXPECT_FALSE(heard.collisions.empty());
}

TEST_F(PhysicsTest, TriggerTellsBothObjectsOnceAndDoesNotPush) {
  GameObject& zone = wall({0, 5}, {4, 1}, /*trigger=*/true);
  GameObject& falling = ball({0, 8});
  auto& zoneHeard = zone.addComponent<Listener>();
  auto& ballHeard = falling.addComponent<Listener>();
  runSteps(60);
  // The ball overlaps the zone from centre height 6 down to 4, which takes many steps, yet only
  // entering is reported.
  ASSERT_EQ(zoneHeard.triggers.size(), 1u);
  ASSERT_EQ(ballHeard.triggers.size(), 1u);
  EXPECT_EQ(zoneHeard.triggers[0], falling.getComponent<Collider>());
  EXPECT_EQ(ballHeard.triggers[0], zone.getComponent<Collider>());
  EXPECT_TRUE(zoneHeard.collisions.empty());
  EXPECT_LT(pos(falling).y, 4);  // fell through
  // 1.2 seconds of free fall give -11.772; any push from the zone would show up as a difference.
  EXPECT_NEAR(rb(falling).velocity().y, -kG * 60 * kStep, 1e-3f);
}

TEST_F(PhysicsTest, CollisionTellsEveryComponentOfBothObjectsWhatWasHit) {
  GameObject& ground = wall({0, -0.5f}, {10, 1});
  GameObject& falling = ball({0, 3});
  auto& groundHeard = ground.addComponent<Listener>();
  auto& ballHeard = falling.addComponent<Listener>();
  auto& ballHeardToo = falling.addComponent<Listener>();
  ballHeardToo.setEnabled(false);  // disabled components hear contacts too
  runSteps(120);
  // The ball goes on lying on the ground for the remaining steps without a second report.
  ASSERT_EQ(ballHeard.collisions.size(), 1u);
  ASSERT_EQ(ballHeardToo.collisions.size(), 1u);
  ASSERT_EQ(groundHeard.collisions.size(), 1u);
  const Collision& c = ballHeard.collisions[0];
  EXPECT_EQ(c.collider, ground.getComponent<Collider>());
  EXPECT_EQ(c.gameObject, &ground);
  // The ground has a collider but no rigid body, so there is none to name.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.ownCollider, falling.getComponent<Collider>());
  // The velocity is the other side's minus one's own: a fall of 2.5 reaches about 7, so the ball
  // sees 0 - (-7) = +7.
  EXPECT_GT(c.relativeVelocity.y, 5);  // the ground comes up at the falling ball
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
  EXPECT_NEAR(c.contacts[0].normal.y, -1, 1e-4f);  // from the ball toward the ground
  const Collision& g = groundHeard.collisions[0];
  EXPECT_EQ(g.gameObject, &falling);
  EXPECT_EQ(g.rigidbody, &rb(falling));
  // The same hit from the ground's side, so velocity and normal both change sign.
  EXPECT_LT(g.relativeVelocity.y, -5);
  EXPECT_NEAR(g.contacts[0].normal.y, 1, 1e-4f);
  EXPECT_NEAR(pos(falling).y, 0.5f, 0.02f);  // resting on the ground
}

TEST_F(PhysicsTest, CollisionMatrixDecidesWhichLayersTouch) {
  struct Case {
    int ballLayer, groundLayer;
    bool collide;
  };
  const Case cases[] = {{0, 0, true}, {3, 4, false},  {4, 3, false},
                        {3, 3, true}, {16, 4, false}, {16, 16, true}};
  engine.physics().setLayerCollision(3, 4, false);
  engine.physics().setLayerCollision(16, 4, false);
  // Set as (3, 4) and asked as (4, 3): the matrix does not depend on the order of the pair.
  EXPECT_FALSE(engine.physics().layersCollide(4, 3));
  std::vector<GameObject*> balls;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each ground is 2 wide and 3 from the next, so a ball that falls past its own cannot land on
    // a neighbour's.
    const float x = static_cast<float>(i) * 3;
    // The layer is assigned after the collider was made and must still count in the first step.
    wall({x, -0.5f}, {2, 1}).layer = cases[i].groundLayer;
    GameObject& b = ball({x, 2});
    b.layer = cases[i].ballLayer;
    balls.push_back(&b);
  }
  runSteps(100);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    if (cases[i].collide) {
      EXPECT_NEAR(pos(*balls[i]).y, 0.5f, 0.02f);
    } else {
      EXPECT_LT(pos(*balls[i]).y, -2);
    }
  }
}

TEST_F(PhysicsTest, ChangingLayerOrMatrixAtRunTimeAppliesFromTheNextStep) {
  wall({0, -0.5f}, {4, 1});
  GameObject& resting = ball({0, 0.5f});
  runSteps(30);
  ASSERT_NEAR(pos(resting).y, 0.5f, 0.02f);
  // The ball already rests on the ground, so a contact in force has to be given up, not merely a
  // new one refused.
  resting.layer = 7;
  engine.physics().setLayerCollision(7, 0, false);
  runSteps(30);
  // 30 steps of free fall cover about 1.8, from 0.5 down to about -1.3. Fewer steps would miss the
  // -1 limit.
  EXPECT_LT(pos(resting).y, -1);
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoStep) {
  GameObject& go = ball({0, 10});
  rb(go).setVelocity({1, 0});
  runSteps(5);
  const Vec3 before = pos(go);
  const long long steps = engine.physics().stepCount();
  Time::setTimeScale(0);
  // Frames go on while time stands still. The ball has a sideways velocity and would have moved if
  // a step had run.
  engine.runFrames(30);
  EXPECT_EQ(engine.physics().stepCount(), steps);
  EXPECT_EQ(pos(go), before);
  // Has to come back before runSteps, which would otherwise wait forever for a step.
  Time::setTimeScale(1);
  runSteps(1);
  EXPECT_NE(pos(go), before);
}

TEST_F(PhysicsTest, DestroyedObjectLeavesTheWorldAndIsNeverReported) {
  GameObject& zone = wall({0, 0}, {4, 1}, true);
  auto& heard = zone.addComponent<Listener>();
  GameObject& doomed = ball({0, 2});
  // Bodies exist as soon as their components are added, so they can be counted before a step has
  // run.
  const int bodies = engine.physics().bodyCount();
  Ref<GameObject> ref(doomed);
  destroy(doomed);
  engine.frame();
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(engine.physics().bodyCount(), bodies - 1);
  // Long enough for the ball to have dropped through the zone two units below it, had it stayed in
  // the world.
  runSteps(60);
  EXPECT_TRUE(heard.triggers.empty());
}

TEST_F(PhysicsTest, DeactivatedObjectStandsStillAndComesBackWithItsVelocity) {
  GameObject& zone = wall({0, 3}, {4, 1}, true);
  auto& heard = zone.addComponent<Listener>();
  // Without gravity the path is plain arithmetic: one second at -5 leads from 6 to 1, straight
  // through the zone.
  GameObject& go = ball({0, 6}, 0.5f, 0);
  rb(go).setVelocity({0, -5});
  go.setActive(false);
  runSteps(50);
  // Deactivated, the body neither moves nor loses the velocity it was given.
  EXPECT_EQ(pos(go).y, 6);
  EXPECT_TRUE(heard.triggers.empty());
  go.setActive(true);
  runSteps(50);
  EXPECT_NEAR(pos(go).y, 1, 1e-3f);
  EXPECT_EQ(heard.triggers.size(), 1u);
}

TEST_F(PhysicsTest, MovedTransformsTeleportBodies) {
  // A static trigger under a moving parent (the way a raised line carries its volume).
  GameObject& carrier = createGameObject("carrier");
  GameObject& line = createGameObject("line", &carrier.transform());
  line.addComponent<BoxCollider2D>(Vec2{6, 0.2f}).setIsTrigger(true);
  auto& heard = line.addComponent<Listener>();
  GameObject& resting = ball({0, 5}, 0.5f, 0);
  runSteps(5);
  EXPECT_TRUE(heard.triggers.empty());
  carrier.transform().setPosition({0, 5, 0});
  // A single step has to notice the parent's move, carry the child's collider along and report the
  // overlap.
  runSteps(1);
  EXPECT_EQ(heard.triggers.size(), 1u);
  // A dynamic body moved by game code continues from where it was put.
  resting.transform().setPosition({2, -3, 7});
  runSteps(1);
  // The ball has no gravity and no velocity, so it stays exactly where it was put.
  EXPECT_EQ(rb(resting).position(), (Vec2{2, -3}));
  EXPECT_EQ(pos(resting).z, 7);  // physics keeps z
}

// A sleeping body's transform is looked at only when its version moved: each way game
// code can move one must still put the body (and its collider) where the transform is.
TEST_F(PhysicsTest, ASleepingBodyMovedByGameCodeIsTeleportedAndWoken) {
  struct Case {
    const char* what;
    // A plain function pointer cannot capture, so the objects to move are passed in.
    void (*move)(GameObject& body, GameObject& holder);
    Vec2 at;
  };
  const Case cases[] = {
      {"position set", [](GameObject& b, GameObject&) { b.transform().setPosition({3, 1, 0}); }, {3, 1}},
      {"parent moved", [](GameObject&, GameObject& h) { h.transform().setPosition({-2, 0, 0}); }, {-2, 0.5f}},
      {"moved twice between steps",
       [](GameObject& b, GameObject&) {
         b.transform().setPosition({1, 1, 0});
         b.transform().setPosition({4, 2, 0});
       },
       {4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wall({0, -0.5f}, {40, 1});
    GameObject& holder = createGameObject("holder");
    GameObject& go = ball({0, 0.5f});
    go.transform().setParent(&holder.transform());
    runSteps(100);
    // Guards the premise: with an awake body, the cases below would not test waking at all.
    ASSERT_TRUE(rb(go).isSleeping());
    c.move(go, holder);
    runSteps(1);
    EXPECT_NEAR(rb(go).position().x, c.at.x, 1e-4f);
    EXPECT_NEAR(rb(go).position().y, c.at.y, 0.05f);  // it may have begun to fall
    EXPECT_FALSE(rb(go).isSleeping());
    // Asks for the collider as well, since the shape must have moved along with the body.
    EXPECT_EQ(engine.physics().overlapPoint(c.at), go.getComponent<Collider>());
    // The ball hangs under holder and goes with it. The frame is needed because destroy waits for
    // its end.
    destroy(holder);
    engine.frame();
  }
}

TEST_F(PhysicsTest, ScaleChangeResizesTheColliderInPlace) {
  wall({0, -0.5f}, {10, 1});
  GameObject& go = ball({0, 0.5f});
  auto& heard = go.addComponent<Listener>();
  runSteps(20);
  ASSERT_NEAR(pos(go).y, 0.5f, 0.02f);
  // Growing while it rests keeps the contact alive: one report, not one per resize.
  for (int i = 1; i <= 30; ++i) {
    // The scale climbs from 1 to 2, so the radius grows from 0.5 to 1 and the resting height with
    // it.
    go.transform().setLocalScale({1 + i / 30.0f, 1 + i / 30.0f, 1});
    engine.frame();
  }
  runSteps(60);
  EXPECT_NEAR(pos(go).y, 1.0f, 0.02f);
  EXPECT_EQ(heard.collisions.size(), 1u);
  go.transform().setLocalScale({-2, 1.5f, 1});
  // The larger magnitude counts, whatever its sign: 0.5 * max(2, 1.5) = 1, so the bounds are 2
  // wide. They are right at once, without a step.
  EXPECT_FLOAT_EQ(go.getComponent<Collider>()->bounds().w, 2.0f);  // radius x max |scale|
  runSteps(20);
  EXPECT_NEAR(pos(go).y, 1.0f, 0.02f);
  // A balloon popping in from scale zero is a valid shape all along.
  GameObject& grown = ball({3, 2});
  // Shrunk to nothing before a frame runs, so its first step already meets a circle of radius 0.
  grown.transform().setLocalScale({0, 0, 1});
  for (int i = 1; i <= 30; ++i) {
    grown.transform().setLocalScale({i / 30.0f, i / 30.0f, 1});
    engine.frame();
  }
  runSteps(60);
  EXPECT_NEAR(pos(grown).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, StaticColliderMovedOntoASleepingBodyStillReportsIt) {
  GameObject& carrier = createGameObject("carrier");
  GameObject& line = createGameObject("line", &carrier.transform());
  line.addComponent<BoxCollider2D>(Vec2{6, 0.2f}).setIsTrigger(true);
  auto& heard = line.addComponent<Listener>();
  wall({0, 5.5f}, {6, 1});
  GameObject& pinned = ball({0, 4.5f}, 0.5f, -1);  // pressed against the ceiling
  runSteps(100);
  ASSERT_TRUE(rb(pinned).isSleeping());
  // The trigger is static and the ball asleep, so nothing but this move can bring the pair to the
  // engine's notice.
  carrier.transform().setPosition({0, 4.5f, 0});
  runSteps(1);
  EXPECT_EQ(heard.triggers.size(), 1u);
}

TEST_F(PhysicsTest, OverlapPointFindsTheColliderCreatedLast) {
  GameObject& below = wall({0, 0}, {2, 2});
  GameObject& above = wall({0.5f, 0}, {2, 2}, /*trigger=*/true);
  GameObject& hidden = wall({0.5f, 0}, {2, 2});
  hidden.setActive(false);
  PhysicsWorld& w = engine.physics();
  // All three boxes cover this point. The hidden one, made last, is passed over as inactive, and a
  // trigger counts like a solid collider.
  EXPECT_EQ(w.overlapPoint({0.2f, 0}), above.getComponent<Collider>());
  EXPECT_EQ(w.overlapPoint({-0.8f, 0}), below.getComponent<Collider>());
  EXPECT_EQ(w.overlapPoint({5, 5}), nullptr);
  // The full list runs from the newest collider to the oldest.
  EXPECT_EQ(w.overlapPointAll({0.2f, 0}), (std::vector<Collider*>{above.getComponent<Collider>(),
                                                                  below.getComponent<Collider>()}));
  above.layer = 5;
  // The mask has every bit set except bit 5, which hides the box just put on layer 5.
  EXPECT_EQ(w.overlapPoint({0.2f, 0}, ~(1u << 5)), below.getComponent<Collider>());
  // Moved this frame, before any step: the query syncs first.
  below.transform().setPosition({10, 0, 0});
  EXPECT_EQ(w.overlapPoint({10, 0}), below.getComponent<Collider>());
}

TEST_F(PhysicsTest, ConstraintsAndMovePosition) {
  GameObject& frozen = ball({0, 5});
  // This ball has normal gravity and would fall if the constraint did not hold it.
  rb(frozen).setConstraints(RigidbodyConstraints2D::FreezeAll);
  GameObject& rail = ball({3, 5}, 0.5f, 0);
  rb(rail).setConstraints(RigidbodyConstraints2D::FreezePositionX);
  rb(rail).setVelocity({4, 1});
  GameObject& mover = ball({6, 0}, 0.5f, 0);
  rb(mover).setBodyType(RigidbodyType2D::Kinematic);
  runSteps(25);
  EXPECT_EQ(pos(frozen).xy(), (Vec2{0, 5}));
  // The sideways speed of 4 has no effect, while the upward speed of 1 still gives 0.5 in half a
  // second.
  EXPECT_EQ(pos(rail).x, 3);
  EXPECT_NEAR(pos(rail).y, 5.5f, 1e-3f);
  rb(mover).movePosition({6, 2});
  // movePosition only sets a goal; the next step takes the body there and leaves no velocity
  // behind.
  runSteps(1);
  EXPECT_NEAR(pos(mover).y, 2, 1e-4f);
  EXPECT_EQ(rb(mover).velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsTest, ChildColliderIsAShapeOfTheAncestorBody) {
  wall({0, -0.5f}, {10, 1});
  GameObject& root = createGameObject("root");
  root.transform().setPosition({0, 2, 0});
  auto& body = root.addComponent<Rigidbody2D>();
  GameObject& arm = createGameObject("arm", &root.transform());
  arm.transform().setLocalPosition({1, 0, 0});
  arm.addComponent<BoxCollider2D>(Vec2{1, 1});
  // Both boxes belong to the root's body, whether they sit on the root or on a child below it.
  root.addComponent<BoxCollider2D>(Vec2{1, 1});
  const int bodies = engine.physics().bodyCount();
  EXPECT_EQ(bodies, 2);  // ground and the root's body
  EXPECT_EQ(arm.getComponent<Collider>()->attachedRigidbody(), &body);
  runSteps(100);
  // The two boxes are level and equally high, so the body lands flat and both centres end at 0.5.
  EXPECT_NEAR(pos(root).y, 0.5f, 0.03f);
  EXPECT_NEAR(pos(arm).y, 0.5f, 0.03f);
  // Without its rigid body the arm stays behind as a static collider.
  destroy(body);
  engine.frame();
  EXPECT_EQ(arm.getComponent<Collider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(engine.physics().bodyCount(), 3);  // ground, root's box, arm's box
  // A rigid body added later takes the colliders over again.
  root.addComponent<Rigidbody2D>();
  // Taken over at the moment the component is added, with no frame in between.
  EXPECT_EQ(engine.physics().bodyCount(), 2);
  EXPECT_NE(arm.getComponent<Collider>()->attachedRigidbody(), nullptr);
}

// A sleeping body skips the look at its child colliders, but not once one of them moved:
// game code that moves a child moves its shape.
TEST_F(PhysicsTest, AChildColliderOfASleepingBodyFollowsItsTransform) {
  wall({0, -0.5f}, {20, 1});
  GameObject& root = createGameObject("root");
  root.transform().setPosition({0, 0.5f, 0});
  auto& body = root.addComponent<Rigidbody2D>();
  root.addComponent<BoxCollider2D>(Vec2{1, 1});
  GameObject& joint = createGameObject("joint", &root.transform());
  // The arm is a grandchild of the body, so its collider has to be followed through an object in
  // the middle.
  GameObject& arm = createGameObject("arm", &joint.transform());
  arm.transform().setLocalPosition({2, 0, 0});
  Collider& armBox = arm.addComponent<BoxCollider2D>(Vec2{1, 1});
  runSteps(200);
  ASSERT_TRUE(body.isSleeping());
  // Compares with the arm's own box, so hitting the root's box or the ground does not count.
  const auto at = [&](Vec2 p) { return engine.physics().overlapPoint(p) == &armBox; };
  EXPECT_TRUE(at({2, 0.5f}));
  struct Move {
    const char* what;
    std::function<void()> move;
    Vec2 expected;
  };
  const Move moves[] = {
      {"the child", [&] { arm.transform().setLocalPosition({4, 0, 0}); }, {4, 0.5f}},
      {"the child again", [&] { arm.transform().setLocalPosition({-3, 0, 0}); }, {-3, 0.5f}},
      {"its rotation", [&] { arm.transform().setLocalEulerAngles({0, 0, 45}); }, {-3, 1.15f}},
  };
  // Each move starts from where the last one left the arm. The turned box is tested at height
  // 1.15: upright it reaches 0.5 + 0.5 = 1.0, on its corner about 0.5 + 0.707 = 1.207, so the
  // point is inside only once the rotation has reached the shape.
  for (const Move& m : moves) {
    m.move();
    runSteps(1);
    EXPECT_TRUE(at(m.expected)) << m.what;
  }
}

TEST_F(PhysicsTest, ChildDetectorOnItsOwnLayerReportsToTheBodyAndMeetsOnlyItsLayer) {
  // A balloon-like body: a solid circle on layer 10, a detector child on layer 17 that the
  // matrix lets meet only layer 9.
  constexpr int kBody = 10, kDetector = 17, kLine = 9;
  // Sets all 32 layers, the detector's own included, so the result does not depend on the matrix's
  // starting values.
  for (int layer = 0; layer < 32; ++layer) engine.physics().setLayerCollision(kDetector, layer, layer == kLine);
  GameObject& line = wall({0, 3}, {10, 0.2f}, /*trigger=*/true);
  line.layer = kLine;
  GameObject& other = wall({0, 1.5f}, {4, 0.2f}, /*trigger=*/true);  // layer 0: the detector ignores it
  GameObject& rising = ball({0, 0}, 0.5f, -1);
  rising.layer = kBody;
  GameObject& detector = createGameObject("detector", &rising.transform());
  detector.layer = kDetector;
  // With no rigid body of its own, the detector becomes part of the ball's body. Its contacts are
  // told to the ball too, but the detector does not hear those of the ball's circle.
  detector.addComponent<CircleCollider2D>(0.5f).setIsTrigger(true);
  auto& heard = rising.addComponent<Listener>();
  auto& detectorHeard = detector.addComponent<Listener>();
  // 1.6 seconds at reversed gravity lift the ball by more than 12, well past both lines.
  runSteps(80);
  // The line reaches the body twice (its own circle and the detector's report); the
  // detector hears only the line.
  ASSERT_EQ(detectorHeard.triggers.size(), 1u);
  EXPECT_EQ(&detectorHeard.triggers[0]->gameObject(), &line);
  EXPECT_EQ(std::count_if(heard.triggers.begin(), heard.triggers.end(),
                          [&](Collider* c) { return &c->gameObject() == &line; }),
            2);
  // Only the ball's solid circle on layer 10 meets this one, as the detector's layer is barred
  // from layer 0.
  EXPECT_EQ(std::count_if(heard.triggers.begin(), heard.triggers.end(),
                          [&](Collider* c) { return &c->gameObject() == &other; }),
            1);
}

TEST_F(PhysicsTest, EdgeColliderStopsBodiesFromBothSides) {
  GameObject& ground = createGameObject("edge");
  auto& edge = ground.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-3, 0}, {0, 0}, {3, 0}});
  const Rect b = edge.bounds();
  // A flat edge has bounds of height 0.
  EXPECT_EQ(b, (Rect{-3, 0, 6, 0}));
  GameObject& fromAbove = ball({-1, 3});
  // Reversed gravity presses this ball against the underside, the mirror image of the other one.
  GameObject& fromBelow = ball({1, -3}, 0.5f, -1);
  runSteps(150);
  EXPECT_NEAR(pos(fromAbove).y, 0.5f, 0.02f);
  EXPECT_NEAR(pos(fromBelow).y, -0.5f, 0.02f);
}

TEST_F(PhysicsTest, MassIsTheSetValueOrComesFromDensity) {
  struct Case {
    // Decides which number counts: with it the set mass is ignored, without it the density is. The
    // box has area 1, so its automatic mass equals the density.
    bool autoMass;
    float mass, density;
    float expected;
  };
  const Case cases[] = {
      {false, 1, 1, 1}, {false, 4, 1, 4}, {false, 2, 7, 2}, {true, 1, 3, 3}, {true, 9, 0.5f, 0.5f}};
  std::vector<GameObject*> boxes;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    GameObject& go = createGameObject("box");
    go.transform().setPosition({static_cast<float>(i) * 3, 0, 0});
    auto& body = go.addComponent<Rigidbody2D>();
    body.setGravityScale(0);
    body.setUseAutoMass(cases[i].autoMass);
    body.setMass(cases[i].mass);
    go.addComponent<BoxCollider2D>(Vec2{1, 1}).setDensity(cases[i].density);
    boxes.push_back(&go);
  }
  runSteps(1);  // masses are settled before a step
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rb(*boxes[i]).mass(), cases[i].expected, 1e-4f);
    rb(*boxes[i]).addForce({6, 0}, ForceMode2D::Impulse);
    // An impulse changes velocity at the call by impulse over mass, with no step needed: 6 / 4 =
    // 1.5 for the second box.
    EXPECT_NEAR(rb(*boxes[i]).velocity().x, 6 / cases[i].expected, 1e-3f);
  }
}

TEST_F(PhysicsTest, BodyRotationIsWrittenAboutZ) {
  GameObject& spinner = ball({0, 0}, 0.5f, 0);
  // Without drag the spin stays at 90 degrees per second, so one second gives a quarter turn.
  rb(spinner).setAngularDrag(0);
  rb(spinner).setAngularVelocity(90);
  runSteps(50);
  // The transform is checked by turning the x axis with it: a positive angle has to bring it onto
  // +y, counter-clockwise.
  const Vec3 x = spinner.transform().rotation().rotate({1, 0, 0});
  EXPECT_NEAR(x.x, 0, 1e-3f);
  EXPECT_NEAR(x.y, 1, 1e-3f);
  EXPECT_NEAR(rb(spinner).rotation(), 90, 0.05f);
}

namespace {

// Thirty circles dropped into a box for 200 frames in a fresh engine.
std::vector<Vec3> dropThirtyCircles() {
  Engine engine;
  auto box = [](Vec2 at, Vec2 size) {
    GameObject& go = createGameObject("box");
    go.transform().setPosition({at.x, at.y, 0});
    go.addComponent<BoxCollider2D>(size);
  };
  box({0, -0.5f}, {8, 1});
  box({-4.5f, 5}, {1, 12});
  box({4.5f, 5}, {1, 12});
  std::vector<GameObject*> circles;
  for (int i = 0; i < 30; ++i) {
    GameObject& go = createGameObject("circle");
    go.transform().setPosition(
        {-3.0f + 0.21f * static_cast<float>(i), 2.0f + 0.9f * static_cast<float>(i % 7), 0});
    go.addComponent<Rigidbody2D>();
    go.addComponent<CircleCollider2D>(0.3f + 0.01f * static_cast<float>(i % 5)).setBounciness(0.2f);
    circles.push_back(&go);
  }
  engine.runFrames(200);
  std::vector<Vec3> out;
  // Copies the positions out, because the objects do not outlast the local engine.
  for (GameObject* go : circles) out.push_back(go->transform().position());
  return out;
}

}  // namespace

// A plain TEST without the fixture, which would already hold an engine and keep the function from
// making its own.
TEST(PhysicsDeterminismTest, SameSceneGivesBitIdenticalPositions) {
  const std::vector<Vec3> first = dropThirtyCircles();
  const std::vector<Vec3> second = dropThirtyCircles();
  ASSERT_EQ(first.size(), second.size());
  // Compares the raw bytes, which is stricter than ==: even 0.0 and -0.0 would differ.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)), 0);
  // They did fall and pile up inside the box.
  for (const Vec3& p : first) {
    // The circles start between 2 and 7.4 high, so all of them below 4 shows they fell, and above
    // 0 that the floor held them.
    EXPECT_LT(p.y, 4);
    EXPECT_GT(p.y, 0);
  }
}
