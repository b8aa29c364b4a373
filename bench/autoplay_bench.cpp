// Headless play as the app runs it.
//
// BM_Autoplay10Minutes/profile:i: one whole headless session (the 5.5 s loading screen,
// then 10 minutes of autoplay in the game scene) played by the i-th simulated player
// (novice, casual, expert), as `letterloft --headless --autoplay=SKILL` runs it; with
// recorded:1 the balance report's recorder watches it too (what one balance game costs).
// Counters: peak resident memory of the process (getrusage) and what the bot did.
//
// BM_GameFrame: one headless frame of the game scene with n real balloons (template,
// Balloon, glyph wobble, string sway, press receiver, spawner's per-frame scan, thorn
// warning) piled under the ceiling, each frame exactly one 0.02 s physics step; with
// sleep:1 the pile settles and is put to sleep (a settled pile: the glyphs wobble and the
// strings sway, no body moves), with sleep:0 its bodies stay awake (a pile that new
// balloons keep pushing; about 45 us of bare stepping for 60 bodies).
// BM_BareStep: one b2World::Step of the same pile as bare Box2D circles (the field's
// walls, ceiling, radius, gravity scale, drag and friction), settled and put to sleep the
// same way: the floor under the frame. The frame is meant to stay within 2x of it for a
// settled pile and 1.25x for an awake one.
// bench/physics_bench.cpp measures the physics layer alone on plain bodies.
#include <benchmark/benchmark.h>
#include "engine/physics/rigidbody_2d.h"
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <filesystem>
#include <numbers>
#include <optional>
#include <sstream>

#include "scenes/game_scene.h"
#include "bench/game_pile.h"
#include "app/headless_runner.h"
#include "engine/loop/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "field/balloon_generator.h"
#include "field/balloon_template.h"
#include "session/game_manager.h"
#include "players/player_profile.h"
#include "services/remote_keys.h"
#include "tools/balance/game_recorder.h"
#include "ui/click_listener.h"

namespace {

namespace fs = std::filesystem;
using letterloft::BalloonGenerator;

constexpr double kLoading = 5.5;
constexpr float kStep = 0.02f;

int awakeBodies(const b2World& world) {
  int awake = 0;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
  return awake;
}

double peakRssMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_Autoplay10Minutes(benchmark::State& state) {
  const auto profile = letterloft::playerProfiles()[static_cast<std::size_t>(state.range(0))];
  const bool recorded = state.range(1) != 0;
  int words = 0, presses = 0;
  for (auto _ : state) {
    letterloft::Options o;
    o.headless = true;
    o.autoplay = true;
    o.autoplayProfile = std::string(profile.name);
    o.seed = 7;
    o.duration = kLoading + 600;
    std::ostringstream err;
    letterloft::HeadlessSession session(o, {}, bench::benchDir("autoplay") / "data", err);
    letterloft::balance::RunRecord record;
    std::optional<letterloft::balance::GameRecorder> recorder;
    if (recorded) recorder.emplace(record, *session.bot());
    while (session.frame())
      if (recorder) recorder->afterFrame(session.engine(), session.engine().clock().now());
    if (session.finish() != 0) state.SkipWithError(err.str().c_str());
    words = session.bot()->stats().words;
    presses = session.bot()->stats().presses;
  }
  state.counters["peak_rss_MB"] = peakRssMegabytes();
  state.counters["words"] = words;
  state.counters["presses"] = presses;
}
BENCHMARK(BM_Autoplay10Minutes)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"profile", "recorded"})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_GameFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool sleep = state.range(1) != 0;
  bench::GameScene scene("frame");
  scene.pile(n, sleep);
  engine::Engine& e = scene.engine();
  const long long before = e.physics().stepCount();
  for (auto _ : state) scene.step();
  state.counters["balloons"] = static_cast<double>(BalloonGenerator::BalloonList.size());
  // The red-line detectors meet only the red line, so contacts match the bare pile's.
  state.counters["contacts"] = e.physics().impl().world.GetContactCount();
  state.counters["awake"] = awakeBodies(e.physics().impl().world);
  state.counters["steps/frame"] = static_cast<double>(e.physics().stepCount() - before) /
                                  static_cast<double>(state.iterations());
}

void BM_BareStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool sleep = state.range(1) != 0;
  const letterloft::BalloonTemplateDef def;
  const float radius = def.colliderRadius * letterloft::RemoteKeys::BalloonScaleDefault;
  b2World world(b2Vec2(0, -9.81f));
  const float halfWidth = 10.0f * 9.0f / 16.0f, band = 10.0f - letterloft::scene::kCeilingY;
  struct Box {
    b2Vec2 centre, size;
  };
  const Box boxes[] = {{{0, letterloft::scene::kCeilingY + band / 2}, {2 * halfWidth + 2, band}},
                       {{-halfWidth - 0.5f, 0}, {1, 40}},
                       {{halfWidth + 0.5f, 0}, {1, 40}}};
  for (const Box& b : boxes) {
    b2BodyDef bd;
    bd.position = b.centre;
    b2PolygonShape shape;
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0.4f;
    world.CreateBody(&bd)->CreateFixture(&fd);
  }
  for (int i = 0; i < n; ++i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    const engine::Vec2 spot = bench::pileSpot(i);
    bd.position.Set(spot.x, spot.y);
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.drag;
    bd.angularDamping = def.angularDrag;
    bd.allowSleep = sleep;
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = def.friction;
    fd.density = def.mass / (std::numbers::pi_v<float> * radius * radius);
    world.CreateBody(&bd)->CreateFixture(&fd);
  }
  for (int i = 0; i < bench::kSettleSteps; ++i) world.Step(kStep, 8, 3);
  if (sleep)
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(false);
  world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.counters["contacts"] = world.GetContactCount();
  state.counters["awake"] = awakeBodies(world);
}

void pileSizes(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{60, 250}, {1, 0}})->ArgNames({"n", "sleep"})->Repetitions(9)->ReportAggregatesOnly(true)->Unit(
      benchmark::kMicrosecond);
}
BENCHMARK(BM_GameFrame)->Apply(pileSizes);
BENCHMARK(BM_BareStep)->Apply(pileSizes);

}  // namespace

BENCHMARK_MAIN();
