// The on-screen frame as SDL's software renderer draws it (the renderer of a machine
// without a GPU) into a hidden window of SDL's offscreen video driver, at a phone's
// 540x960 and 1080x1920: the game's start screen, and the field with a pile of 60
// balloons. BM_ScreenFrame builds the frame's draw list and renders and presents it;
// BM_StillFrame is what a frame that shows nothing new costs on screen (the list is
// built and found equal to the one shown, nothing is rendered); it fails when such a
// frame is drawn again. BM_SettledPileFrame is a frame of play over a settled pile whose
// only motion is the letters' wobble and the strings' sway, as the window shows it: the
// game's frame and the drawing of what changed (counter inPart: the share of frames drawn
// only in part). Counters: items and
// triangles of the list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game_pile.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "game/asset_dirs.h"

namespace {

constexpr int kFieldBalloons = 60;

struct ScreenFrame {
  bench::GameScene scene;
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::SdlRenderer> renderer;

  ScreenFrame(int width, bool field, int balloons = kFieldBalloons)
      : scene("screen", width, width * 16 / 9) {
    if (field) scene.pile(balloons, true);
    engine::SdlWindowDef w;
    w.width = width;
    w.height = width * 16 / 9;
    w.hidden = true;
    w.highDpi = false;
    w.resizable = false;
    w.fitDisplay = false;
    w.videoDriver = "offscreen";
    w.renderer = engine::RendererKind::Software;
    window = std::make_unique<engine::SdlWindow>(w);
    engine::SdlRendererDef r;
    r.fontPath = (letterloft::AssetDirs::assets() / letterloft::kFontFile).string();
    r.artDir = (letterloft::AssetDirs::generated() / "art").string();
    r.software = true;
    r.vsync = false;
    renderer = std::make_unique<engine::SdlRenderer>(*window, r);
  }
};

void count(benchmark::State& state, const engine::DrawList& list) {
  std::size_t vertices = 0;
  for (const engine::DrawItem& item : list.items)
    if (item.kind == engine::DrawKind::Triangles) vertices += item.vertices.size();
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["triangles"] = static_cast<double>(vertices / 3);
}

void BM_ScreenFrame(benchmark::State& state) {
  engine::Debug::setEcho(false);
  ScreenFrame f(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    f.renderer->render(f.scene.engine().buildDrawList());
    f.renderer->present();
  }
  count(state, f.scene.engine().buildDrawList());
}

void BM_StillFrame(benchmark::State& state) {
  engine::Debug::setEcho(false);
  ScreenFrame f(static_cast<int>(state.range(0)), state.range(1) != 0);
  // A first frame may show a picture asked for at a new size scaled from another size
  // (see SdlRenderer::showedStandIns); the frame after it draws that part again.
  f.renderer->draw(f.scene.engine().buildDrawList());
  for (int i = 0; i < 3 && f.renderer->showedStandIns(); ++i) f.renderer->draw(f.scene.engine().buildDrawList());
  const long long drawn = f.renderer->framesDrawn();
  for (auto _ : state) f.renderer->draw(f.scene.engine().buildDrawList());
  if (f.renderer->framesDrawn() != drawn) state.SkipWithError("an unchanged frame was drawn again");
  count(state, f.scene.engine().buildDrawList());
}

void BM_SettledPileFrame(benchmark::State& state) {
  engine::Debug::setEcho(false);
  ScreenFrame f(static_cast<int>(state.range(0)), true, static_cast<int>(state.range(1)));
  for (int i = 0; i < 3; ++i) {
    f.scene.step();
    f.renderer->draw(f.scene.engine().buildDrawList());
  }
  const long long drawn = f.renderer->framesDrawn(), inPart = f.renderer->framesDrawnInPart();
  for (auto _ : state) {
    f.scene.step();
    f.renderer->draw(f.scene.engine().buildDrawList());
  }
  const long long frames = f.renderer->framesDrawn() - drawn;
  state.counters["inPart"] = frames > 0 ? static_cast<double>(f.renderer->framesDrawnInPart() - inPart) / frames : 0;
  count(state, f.scene.engine().buildDrawList());
}

void screens(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{540, 1080}, {0, 1}})
      ->ArgNames({"width", "field"})
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ScreenFrame)->Apply(screens);
BENCHMARK(BM_StillFrame)->Apply(screens);
BENCHMARK(BM_SettledPileFrame)
    ->ArgsProduct({{540, 1080}, {60, 150}})
    ->ArgNames({"width", "balloons"})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
