#include "app/scenes.h"

#include "engine/canvas/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace letterloft {

namespace {

// Portrait view: 20 world units tall, centred on the origin.
constexpr float kHalfViewHeight = 10.0f;

void buildCamera() {
  auto& cam = engine::createGameObject("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  auto& c = cam.addComponent<engine::Camera>();
  c.orthographicSize = kHalfViewHeight;
  c.backgroundColor = {0.55f, 0.78f, 0.93f, 1};  // daylight sky
}

void buildCanvas() {
  auto& canvas = engine::createRectObject("Canvas");
  auto& c = canvas.addComponent<engine::Canvas>();
  c.referenceResolution = {1080, 1920};
  c.matchWidthOrHeight = 0.5f;
}

void buildLoading() {
  buildCamera();
  buildCanvas();
}

}  // namespace

void registerScenes() { engine::SceneManager::registerScene(kLoadingScene, buildLoading); }

}  // namespace letterloft
