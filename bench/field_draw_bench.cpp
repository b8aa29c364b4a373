// Cost of drawing a full field with SDL's software renderer on one core, at a 1080 x 1920
// phone's size: N balloons from the template (body picture with its gloss, outlined letter,
// string; the letter turned as its wobble turns it) over the sky picture, 10 across and N / 10 down, 0.7 units apart (220: more
// than the field holds, overlapping; 130: about the pile of an idle game at its end).
// One iteration builds the frame's DrawList, renders it (through the lens when the
// second argument is not 0) and presents it (SDL queues the
// drawing until the present; the dummy video driver's window is in memory). The counter
// `art_textures` shows that the pictures are made once (per size and tint), not per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "field/balloon_template.h"
#include "field/color_controller.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kColumns = 10;
constexpr float kBalloonScale = 0.77f;  // the remote default

void buildField(int count) {
  auto& cam = engine::createGameObject("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  auto& c = cam.addComponent<engine::Camera>();
  c.orthographicSize = 10;
  c.backgroundArt = "sky";
  const auto colors = letterloft::ColorController::DefaultColors();
  const char32_t letters[] = U"AŞKRİIETNÖ";
  for (int i = 0; i < count; ++i) {
    engine::GameObject& b = letterloft::buildBalloon({});
    const int col = i % kColumns, row = i / kColumns;
    b.transform().setPosition(
        {-4.5f + static_cast<float>(col) + (row % 2) * 0.5f, 8.6f - 0.7f * static_cast<float>(row), 0});
    b.transform().setLocalScale({kBalloonScale, kBalloonScale, 1});
    const engine::Color tint = colors.at(static_cast<letterloft::BallonColor>(i % 4));
    for (auto* s : b.getComponentsInChildren<engine::SpriteRenderer>(true))
      if (s->gameObject().name == "Back") s->color = tint;
    for (auto* g : b.getComponentsInChildren<engine::GlyphRenderer>(true)) {
      g->glyph = letters[i % 10];
      g->color = engine::Color::white;
      // Turned as the letters' wobble turns them: up to 30 degrees about each axis.
      g->gameObject().transform().setLocalRotation(
          engine::Quat::euler(static_cast<float>(i * 7 % 61 - 30), static_cast<float>(i * 13 % 61 - 30),
                              static_cast<float>(i * 17 % 61 - 30)));
    }
  }
}

void BM_DrawFullField(benchmark::State& state) {
  engine::Debug::setEcho(false);
  engine::EngineConfig cfg;
  cfg.headless = true;
  engine::Engine e(cfg);
  engine::Screen::set(kWidth, kHeight);
  const int count = static_cast<int>(state.range(0));
  const float lens = static_cast<float>(state.range(1));
  e.buildDeferred([count] { buildField(count); });
  e.frame();

  engine::SdlWindowDef w;
  w.width = kWidth;
  w.height = kHeight;
  w.resizable = false;
  w.highDpi = false;
  w.hidden = true;
  w.videoDriver = "dummy";
  w.fitDisplay = false;
  engine::SdlWindow window(w);
  engine::SdlRendererDef def;
  def.fontPath = LETTERLOFT_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";
  def.artDir = LETTERLOFT_GENERATED_ASSET_DIR "/art";
  def.software = true;
  def.vsync = false;
  engine::SdlRenderer renderer(window, def);
  renderer.draw(e.buildDrawList());  // the first frame makes the textures

  std::size_t items = 0;
  engine::DrawList lensed;
  for (auto _ : state) {
    const engine::DrawList* list = &e.buildDrawList();
    if (lens != 0) {  // the slow-down's pulse (the copy reuses its arrays)
      lensed = *list;
      lensed.lensDistortion = lens;
      list = &lensed;
    }
    // render() and present() rather than draw(), which would find the list unchanged
    // and skip it.
    renderer.render(*list);
    renderer.present();
    items = list->items.size();
  }
  state.counters["items"] = static_cast<double>(items);
  state.counters["art_textures"] = static_cast<double>(renderer.cachedArt());
}
BENCHMARK(BM_DrawFullField)->Args({220, 0})->Args({130, 0})->Args({130, 40})->ArgNames({"balloons", "lens"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
