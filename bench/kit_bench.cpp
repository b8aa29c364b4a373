// The kit's per-frame costs: stepping live tweens, and resuming routines that wait one
// frame (the engine's routine step that every tween and delayed call rides on).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "kit/move.h"
#include "kit/moves.h"

namespace {

// 1,000 tweens that never end, each writing world position and scale every frame.
void BM_StepLiveTweens(benchmark::State& state) {
  engine::Debug::setEcho(false);
  engine::Engine e;
  engine::createGameObject("moves").addComponent<kit::Moves>();
  const int count = static_cast<int>(state.range(0));
  std::vector<std::shared_ptr<kit::Move>> tweens;
  tweens.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = engine::createGameObject("tweened");
    auto m = kit::Move::create(o);
    m->moveType = kit::MoveType::WORLD;
    m->obj.endPosition = {static_cast<float>(i), 10, 0};
    m->obj.endScale = {2, 2, 2};
    m->animTime = 1e9f;
    m->run();
    tweens.push_back(std::move(m));
  }
  e.frame();
  for (auto _ : state) e.frame();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepLiveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct Host : engine::Component {};

engine::Routine everyFrame() {
  while (true) co_await engine::NextFrame{};
}

// 10,000 routines on one host, each waiting one frame at a time.
void BM_ResumeFrameWaits(benchmark::State& state) {
  engine::Debug::setEcho(false);
  engine::Engine e;
  Host& host = engine::createGameObject("host").addComponent<Host>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) (void)host.startRoutine(everyFrame());
  e.frame();
  for (auto _ : state) e.frame();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeFrameWaits)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
