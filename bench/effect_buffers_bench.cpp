// The memory the full-window effects take at 2160 x 3840, the largest window the game is
// measured in: the lens warp of the play field (warped in place; `scratch_bytes` is what it
// holds aside, `area_bytes` what a copy of the field would take) and the slow-down's glow
// baked at the field's size (`peak_extra_bytes`: heap in use at the bake's peak beyond the
// finished picture, `picture_bytes`: the picture kept). Heap bytes are counted by this
// program's operator new.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/render/lens_distortion_mesh.h"
#include "engine/sdl/sdl_art.h"
#include "engine/render/soft_raster.h"

namespace {
std::atomic<std::size_t> gInUse{0}, gPeak{0};
}  // namespace

// This program's operator new takes its memory from malloc, so delete gives it back there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const std::size_t now = gInUse += malloc_usable_size(p);
  for (std::size_t peak = gPeak; now > peak && !gPeak.compare_exchange_weak(peak, now);) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (p) gInUse -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  if (p) gInUse -= malloc_usable_size(p);
  std::free(p);
}

namespace {

using namespace engine;

constexpr int kWidth = 2160, kHeight = 3840;
// The play field between the bars, about as the game lays it out at this size.
constexpr int kFieldY = 560, kFieldH = 2700;

void BM_LensWarpOfTheField(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u);
  soft::Target target{pixels.data(), kWidth, kWidth, kHeight};
  target.clipToAll();
  const LensWarp lens = LensWarp::of(static_cast<float>(state.range(0)), 1);
  std::vector<std::uint32_t> scratch;
  for (auto _ : state) {
    soft::warp(target, 0, kFieldY, kWidth, kFieldH, lens, scratch);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["scratch_bytes"] = static_cast<double>(scratch.capacity() * sizeof(std::uint32_t));
  state.counters["area_bytes"] = static_cast<double>(kWidth) * kFieldH * 4;
}
BENCHMARK(BM_LensWarpOfTheField)->Arg(100)->Arg(-100)->Unit(benchmark::kMillisecond);

void BM_GlowBakedAtTheFieldSize(benchmark::State& state) {
  std::size_t extra = 0, kept = 0;
  for (auto _ : state) {
    SdlArt art(LETTERLOFT_GENERATED_ASSET_DIR "/art", 4);
    art.keepPictures(true);  // as when drawing straight into the window
    (void)art.entry(nullptr, "vignette", 1, 1, {255, 255, 255, 255});  // the file read first
    const std::size_t before = gInUse;
    gPeak = before;
    const SdlTextureCache::Entry* e = art.entry(nullptr, "vignette", kWidth, kFieldH, {134, 38, 255, 255});
    if (!e || !e->picture) {
      state.SkipWithError("the glow's picture was not made");
      return;
    }
    kept = gInUse - before;
    extra = gPeak - gInUse;
  }
  state.counters["peak_extra_bytes"] = static_cast<double>(extra);
  state.counters["picture_bytes"] = static_cast<double>(kept);
}
BENCHMARK(BM_GlowBakedAtTheFieldSize)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
