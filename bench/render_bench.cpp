// The render system on a scene the size of a busy game screen: 80 balloons (a circle
// and a letter glyph turned a little in 3D), a few lines, and an interface of 60
// elements (word tiles with letters, texts, a radial and a horizontal fill, buttons).
// BM_BuildDrawList is the per-frame cost of turning that scene into a DrawList (the app
// does it every frame); BM_HitTest the cost of finding what a press lands on.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"

namespace {

using namespace engine;

GameObject& uiElement(const std::string& name, Transform& parent, Vec2 at, Vec2 size) {
  auto& o = createRectObject(name, &parent);
  o.rectTransform()->setAnchoredPosition(at);
  o.rectTransform()->setSizeDelta(size);
  return o;
}

void buildScene() {
  auto& cam = createGameObject("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().orthographicSize = 10;
  for (int i = 0; i < 80; ++i) {
    auto& balloon = createGameObject("balloon " + std::to_string(i));
    balloon.transform().setPosition(
        {static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) - 5, 0});
    auto& s = balloon.addComponent<SpriteRenderer>();
    s.shape = ShapeKind::Circle;
    s.color = {0.9f, 0.3f, 0.3f, 1};
    auto& letter = createGameObject("letter", &balloon.transform());
    letter.transform().setLocalEulerAngles({0, static_cast<float>(i % 30), 5});
    auto& g = letter.addComponent<GlyphRenderer>();
    g.glyph = U'A' + static_cast<char32_t>(i % 26);
    g.height = 0.6f;
    g.sortingOrder = 1;
  }
  for (int i = 0; i < 4; ++i) {
    auto& l = createGameObject("line").addComponent<LineRenderer>();
    l.points = {{-5, static_cast<float>(i), 0},
                {0, static_cast<float>(i) + 1, 0},
                {5, static_cast<float>(i), 0}};
  }
  auto& canvasObject = createRectObject("Canvas");
  canvasObject.addComponent<Canvas>();
  Transform& root = canvasObject.transform();
  auto& bar = uiElement("word bar", root, {0, -700}, {1000, 160});
  bar.addComponent<HorizontalLayoutGroup>().spacing = 10;
  for (int i = 0; i < 7; ++i) {
    auto& tile = uiElement("tile", bar.transform(), {}, {130, 130});
    tile.addComponent<Image>().shape = ImageShape::RoundedRect;
    auto& t = uiElement("tile letter", tile.transform(), {}, {130, 130}).addComponent<Text>();
    t.text = "Ş";
  }
  for (int i = 0; i < 40; ++i) {
    auto& o = uiElement("panel " + std::to_string(i), root, {static_cast<float>(i * 20 - 400), 600},
                        {80, 80});
    o.addComponent<Image>();
    if (i % 4 == 0) o.addComponent<Button>();
  }
  for (int i = 0; i < 8; ++i) {
    auto& t = uiElement("label", root, {0, 800 - 60.0f * static_cast<float>(i)}, {600, 60})
                  .addComponent<Text>();
    t.text = "Skor: " + std::to_string(1000 * i);
  }
  auto& meter = uiElement("meter", root, {400, 0}, {120, 120}).addComponent<Image>();
  meter.shape = ImageShape::Circle;
  meter.filled = true;
  meter.fillMethod = FillMethod::Radial360;
  meter.fillAmount = 0.6f;
  auto& progress = uiElement("progress", root, {0, 900}, {900, 30}).addComponent<Image>();
  progress.filled = true;
  progress.fillAmount = 0.4f;
}

void BM_BuildDrawList(benchmark::State& state) {
  Engine e;
  buildScene();
  e.frame();
  std::size_t items = 0;
  for (auto _ : state) {
    const DrawList& list = e.buildDrawList();
    items = list.items.size();
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildDrawList);

void BM_HitTest(benchmark::State& state) {
  Engine e;
  buildScene();
  e.frame();
  for (auto _ : state) benchmark::DoNotOptimize(e.input().hitTest({100, 400}));
}
BENCHMARK(BM_HitTest);

}  // namespace

BENCHMARK_MAIN();
