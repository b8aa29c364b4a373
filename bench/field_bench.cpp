// Cost of the balloon field per frame and per spawn. BM_SpawnBalloon times making one
// balloon from the template with its letter and colour (and destroying it again at the
// end of the frame); BM_FieldFrame times one headless frame with N balloons piled under
// a ceiling: physics, every glyph's wobble, the spawner's lowest-balloon scan and the
// thorn-free rest of the frame.
#include <benchmark/benchmark.h>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/color_controller.h"
#include "kit/moves.h"
#include "language/language_controller.h"

using namespace letterloft;

namespace {

const LanguageData& glyphs() {
  static const LanguageData data = [] {
    LanguageData d;
    for (char32_t c : std::u32string(U"AŞKRIETN")) d.letterMeshDict[c] = GlyphModel{c};
    return d;
  }();
  return data;
}

engine::GameObject& marker(const char* name, float x, float y) {
  auto& o = engine::createGameObject(name);
  o.transform().setPosition({x, y, 0});
  return o;
}

struct Field {
  engine::Engine engine;
  BalloonGenerator* generator = nullptr;

  Field() {
    engine::Debug::setEcho(false);
    engine::Prefs::openInMemory();
    LanguageController::_SelectedLanguage = &glyphs();
    auto& hosts = engine::createGameObject("hosts");
    hosts.addComponent<kit::Moves>();
    hosts.addComponent<ColorController>();
    marker("Ceiling", 0, 7.5f).addComponent<engine::BoxCollider2D>(engine::Vec2{10, 1});
    marker("LeftWall", -4, 0).addComponent<engine::BoxCollider2D>(engine::Vec2{1, 30});
    marker("RightWall", 4, 0).addComponent<engine::BoxCollider2D>(engine::Vec2{1, 30});
    engine.buildDeferred([&] {
      generator = &engine::createGameObject("BalloonGenerator").addComponent<BalloonGenerator>();
      generator->left = &marker("Left", -3, 0);
      generator->right = &marker("Right", 3, 0);
      generator->minus8 = &marker("Minus8", 0, -14);
    });
    engine.frame();
    generator->range = 3;
  }
};

void BM_SpawnBalloon(benchmark::State& state) {
  Field f;
  for (auto _ : state) {
    engine::Transform& t = f.generator->spawnBalloon(U'A', 2.0f);
    benchmark::DoNotOptimize(&t);
    f.generator->ResetGeneration();
    state.PauseTiming();
    f.engine.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnBalloon);

void BM_FieldFrame(benchmark::State& state) {
  Field f;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    f.generator->spawnBalloon(U'K');
    f.engine.runFor(0.25);
  }
  f.engine.runFor(10);
  // The lowest-balloon scan runs every frame; no timed spawn comes during the timing.
  BalloonGenerator::MaxSpawnTime = 1e9f;
  f.generator->StartGeneration();
  for (auto _ : state) f.engine.frame();
  state.counters["balloons"] = static_cast<double>(BalloonGenerator::BalloonList.size());
}
BENCHMARK(BM_FieldFrame)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
