#pragma once
// A small scene for the canvas, render and input tests: a 540 x 960 pixel screen (the
// headless default), a camera 20 world units tall at (0, 0, -10), so 48 pixels per world
// unit with the origin at pixel (270, 480), and a canvas with a 1080 x 1920 reference,
// so one canvas unit is half a pixel.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine_test {

inline void expectNear(engine::Vec2 a, engine::Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

class SceneFixture : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Camera& camera = makeCamera();
  engine::Canvas& canvas = makeCanvas();

  // An interface element `size` canvas units large whose centre sits `offset` canvas
  // units from its parent's centre (the canvas when no parent is given).
  engine::GameObject& element(const std::string& name, engine::Vec2 offset, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
    auto& o = engine::createRectObject(name, parent ? &parent->transform() : &canvas.transform());
    o.rectTransform()->setAnchoredPosition(offset);
    o.rectTransform()->setSizeDelta(size);
    return o;
  }
  engine::Image& image(const std::string& name, engine::Vec2 offset, engine::Vec2 size,
                       engine::GameObject* parent = nullptr) {
    return element(name, offset, size, parent).addComponent<engine::Image>();
  }

  // Items of the list that `source` made, in draw order.
  static std::vector<const engine::DrawItem*> itemsOf(const engine::DrawList& list,
                                                      const std::string& source) {
    std::vector<const engine::DrawItem*> out;
    for (const auto& it : list.items)
      if (it.source == source) out.push_back(&it);
    return out;
  }
  static int indexOf(const engine::DrawList& list, const std::string& source) {
    for (std::size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].source == source) return static_cast<int>(i);
    return -1;
  }

 private:
  static engine::Camera& makeCamera() {
    auto& o = engine::createGameObject("Main Camera");
    o.transform().setPosition({0, 0, -10});
    auto& c = o.addComponent<engine::Camera>();
    c.orthographicSize = 10;
    return c;
  }
  static engine::Canvas& makeCanvas() {
    auto& o = engine::createRectObject("Canvas");
    auto& c = o.addComponent<engine::Canvas>();
    c.referenceResolution = {1080, 1920};
    c.matchWidthOrHeight = 0.5f;
    return c;
  }
};

}  // namespace engine_test
