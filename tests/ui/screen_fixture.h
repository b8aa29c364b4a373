#pragma once
// A headless screen for the screen-fitting tests: a simulated device (size, safe area,
// densities) whose picture is the whole screen, a camera 20 world units tall, and a
// canvas (reference 1080 x 1920, matching halfway) with the interface panel inside it.
// Components are added in build(), which wakes them as a scene load would.
#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas/canvas.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "kit/moves.h"

namespace ui_test {

struct Device {
  int w = 1080, h = 1920;
  engine::Rect safe{};  // zero-sized: the whole screen
  engine::Vec2 dpi{420, 420};
};

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    engine::Debug::setEcho(false);
    engine::Prefs::openInMemory();
    engine::Screen::setPictureAspect(0);  // the device's screen is the whole picture
  }
  ~ScreenTest() override { engine::Debug::setEcho(true); }

  static void use(const Device& d) {
    engine::Screen::set(d.w, d.h);
    engine::Screen::setSafeArea(d.safe);
    engine::Screen::setDpi(d.dpi.x, d.dpi.y);
  }

  // Builds the camera, the canvas and its panel, then `extra`, and wakes them all.
  void build(const std::function<void()>& extra = {}) {
    engine.buildDeferred([&] {
      auto& hosts = engine::createGameObject("hosts");
      moves = &hosts.addComponent<kit::Moves>();
      auto& cam = engine::createGameObject("Main Camera");
      cam.transform().setPosition({0, 0, -10});
      camera = &cam.addComponent<engine::Camera>();
      camera->orthographicSize = 10;
      auto& root = engine::createRectObject("Canvas");
      canvas = &root.addComponent<engine::Canvas>();
      canvas->referenceResolution = {1080, 1920};
      canvas->matchWidthOrHeight = 0.5f;
      panel = &engine::createRectObject("SafeArea", &root.transform());
      panel->rectTransform()->setAnchors({0, 0}, {1, 1});
      panel->rectTransform()->setSizeDelta({0, 0});
      if (extra) extra();
    });
  }

  engine::Engine engine;
  kit::Moves* moves = nullptr;
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* panel = nullptr;
};

}  // namespace ui_test
