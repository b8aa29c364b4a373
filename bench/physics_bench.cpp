// Cost of the physics layer over bare Box2D: N balloons (circles with negative gravity
// scale) piled under a ceiling between two walls, settled first. BM_BareStep times one
// b2World::Step; BM_EngineFrame times one headless Engine::frame() (frame = one 0.02 s
// step) with the same bodies as game objects with Rigidbody2D and CircleCollider2D, and
// BM_WorldStep the physics layer's part of that frame (PhysicsWorld::step). The
// second argument is 1 when bodies may sleep (the settled pile then sleeps), 0 when
// they stay awake (a pile that new balloons keep stirring).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <numbers>

#include "engine/loop/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"  // the engine's b2World, for the counters
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.45f;
constexpr float kGravityScale = -0.5f;
constexpr float kDrag = 0.5f;
constexpr float kHalfWidth = 4;
constexpr float kCeiling = 20;  // bottom of the ceiling box
constexpr int kSettleSteps = 600;

// Where balloon i starts: rows under the ceiling, alternate rows shifted.
b2Vec2 start(int i) {
  const int perRow = 8;
  const int row = i / perRow, col = i % perRow;
  const float x = -kHalfWidth + 0.55f + static_cast<float>(col) * 0.95f + (row % 2 ? 0.3f : 0.0f);
  return {x, kCeiling - 0.5f - static_cast<float>(row) * 0.95f};
}

struct Box {
  b2Vec2 centre, size;
};
const Box kWalls[] = {{{0, kCeiling + 0.5f}, {2 * kHalfWidth + 2, 1}},
                      {{-kHalfWidth - 0.5f, 0}, {1, 2 * kCeiling + 4}},
                      {{kHalfWidth + 0.5f, 0}, {1, 2 * kCeiling + 4}}};

// Contacts and awake bodies after the run: equal counts show both piles are the same.
void reportPile(benchmark::State& state, const b2World& world) {
  int awake = 0;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
  state.counters["contacts"] = world.GetContactCount();
  state.counters["awake"] = awake;
}

void BM_BareStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool sleep = state.range(1) != 0;
  b2World world(b2Vec2(0, -9.81f));
  for (const Box& w : kWalls) {
    b2BodyDef def;
    def.position = w.centre;
    b2PolygonShape shape;
    shape.SetAsBox(w.size.x / 2, w.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0.4f;
    world.CreateBody(&def)->CreateFixture(&fd);
  }
  for (int i = 0; i < n; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = start(i);
    def.gravityScale = kGravityScale;
    def.linearDamping = kDrag;
    def.angularDamping = 0.05f;
    def.allowSleep = sleep;
    b2CircleShape shape;
    shape.m_radius = kRadius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0.4f;
    fd.density =
        1 / (std::numbers::pi_v<float> * kRadius * kRadius);  // mass 1, as the engine's default
    world.CreateBody(&def)->CreateFixture(&fd);
  }
  for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  reportPile(state, world);
}

// The same scene as game objects, settled; `engine` is made by the caller.
void buildEngineScene(int n, bool sleep, Engine& engine) {
  for (const Box& w : kWalls) {
    GameObject& go = createGameObject("wall");
    go.transform().setPosition({w.centre.x, w.centre.y, 0});
    go.addComponent<BoxCollider2D>(Vec2{w.size.x, w.size.y});
  }
  for (int i = 0; i < n; ++i) {
    GameObject& go = createGameObject("balloon");
    const b2Vec2 p = start(i);
    go.transform().setPosition({p.x, p.y, 0});
    auto& rb = go.addComponent<Rigidbody2D>();
    rb.setGravityScale(kGravityScale);
    rb.setDrag(kDrag);
    rb.setSleepingAllowed(sleep);
    go.addComponent<CircleCollider2D>(kRadius);
  }
  engine.runFrames(kSettleSteps);
}

void BM_EngineFrame(benchmark::State& state) {
  EngineConfig config;
  config.frameStep = kStep;
  Engine engine(config);
  buildEngineScene(static_cast<int>(state.range(0)), state.range(1) != 0, engine);
  const long long before = engine.physics().stepCount();
  for (auto _ : state) engine.frame();
  reportPile(state, engine.physics().impl().world);
  state.counters["steps/frame"] = static_cast<double>(engine.physics().stepCount() - before) /
                                  static_cast<double>(state.iterations());
}

// The physics layer's share of the frame: PhysicsWorld::step alone (sync, Box2D step,
// write-back, dispatch).
void BM_WorldStep(benchmark::State& state) {
  EngineConfig config;
  config.frameStep = kStep;
  Engine engine(config);
  buildEngineScene(static_cast<int>(state.range(0)), state.range(1) != 0, engine);
  for (auto _ : state) engine.physics().step(kStep);
}

void pileSizes(benchmark::internal::Benchmark* b) {
  for (int n : {60, 250})
    for (int sleep : {1, 0}) b->Args({n, sleep});
  b->ArgNames({"n", "sleep"})
      ->Repetitions(9)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BareStep)->Apply(pileSizes);
BENCHMARK(BM_WorldStep)->Apply(pileSizes);
BENCHMARK(BM_EngineFrame)->Apply(pileSizes);

}  // namespace

BENCHMARK_MAIN();
