/*
 * Builds two scenes in code, a loading screen and a title-only game screen, and hands their
 * builder functions to the scene manager by name. Each builder makes a camera and a canvas first,
 * then hangs its elements under that canvas through the shared helpers. The loading builder also
 * connects two fill bars to the component that drives them and creates the language controller
 * with its list of languages.
 */
#include "app/scenes.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "language/language_controller.h"
#include "ui/loading.h"

namespace letterloft {

namespace {

// Portrait view: 20 world units tall, centred on the origin.
constexpr float kHalfViewHeight = 10.0f;
const engine::Color kSky{0.55f, 0.78f, 0.93f, 1};

void buildCamera() {
  auto& cam = engine::createGameObject("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  auto& c = cam.addComponent<engine::Camera>();
  // Half the view's height: with the camera at y 0 the view runs from y -10 to 10.
  c.orthographicSize = kHalfViewHeight;
  c.backgroundColor = kSky;
}

engine::GameObject& buildCanvas() {
  auto& canvas = engine::createRectObject("Canvas");
  auto& c = canvas.addComponent<engine::Canvas>();
  // Positions and sizes below are in units of this reference picture; the 0.5 weighs width and
  // height equally when it is scaled to another shape.
  c.referenceResolution = {1080, 1920};
  c.matchWidthOrHeight = 0.5f;
  return canvas;
}

// Both anchors are the same point, so `size` is the element's full size and `pos` its offset from
// that point of the parent: the title at {0, 260} sits 260 units from the canvas's centre.
engine::GameObject& uiElement(const char* name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 pos,
                              engine::Vec2 size) {
  auto& go = engine::createRectObject(name, &parent);
  auto* rt = go.rectTransform();
  rt->setAnchors(anchor, anchor);
  rt->setAnchoredPosition(pos);
  rt->setSizeDelta(size);
  return go;
}

engine::Image& fillBar(const char* name, engine::Transform& parent, engine::Color color) {
  auto& go = uiElement(name, parent, {0.5f, 0.5f}, {0, 0}, {720, 40});
  // Replaces the fixed size given above: anchored to the parent's corners with no size added, the
  // bar is as large as its track, 720 by 40 here. The corner radius of 20 is half that height and
  // makes the ends round.
  go.rectTransform()->setAnchors({0, 0}, {1, 1});
  go.rectTransform()->setSizeDelta({0, 0});
  auto& img = go.addComponent<engine::Image>();
  img.shape = engine::ImageShape::RoundedRect;
  img.cornerRadius = 20;
  img.color = color;
  img.filled = true;
  img.fillMethod = engine::FillMethod::Horizontal;
  img.fillAmount = 0;
  return img;
}

void buildLoading() {
  buildCamera();
  auto& canvas = buildCanvas();

  auto& title = uiElement("Title", canvas.transform(), {0.5f, 0.5f}, {0, 260}, {900, 160});
  auto& text = title.addComponent<engine::Text>();
  text.text = "Letterloft";
  text.fontSize = 120;
  text.color = engine::Color::white;

  auto& track = uiElement("LoadingTrack", canvas.transform(), {0.5f, 0.5f}, {0, -80}, {720, 40});
  auto& trackImg = track.addComponent<engine::Image>();
  trackImg.shape = engine::ImageShape::RoundedRect;
  trackImg.cornerRadius = 20;
  trackImg.color = {1, 1, 1, 0.35f};
  auto& highlight = fillBar("LoadingHighlight", track.transform(), {1, 1, 1, 0.6f});
  auto& bar = fillBar("LoadingBar", track.transform(), {1.0f, 0.55f, 0.2f, 1});

  auto& loading = engine::createGameObject("Loading").addComponent<Loading>();
  // The component is given the addresses of both images, so the bars must exist for as long as it
  // uses them.
  loading.bar = &bar;
  loading.highlight = &highlight;
  // About 1.5 means each window's fill is mostly reached before the bar pauses.
  loading.speed = 1.5f;

  auto& language = engine::createGameObject("LanguageController");
  // The folder comes from a compile-time macro, so a move of the generated assets needs a rebuild.
  language.addComponent<LanguageController>().AllLanguages =
      LanguageController::DefaultLanguages(std::string(LETTERLOFT_GENERATED_ASSET_DIR) + "/languages");
}

// Stands in for the play field until the play loop lands.
void buildGame() {
  buildCamera();
  auto& canvas = buildCanvas();
  auto& title = uiElement("Title", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {900, 160});
  auto& text = title.addComponent<engine::Text>();
  text.text = "Letterloft";
  text.fontSize = 120;
  text.color = engine::Color::white;
}

}  // namespace

void registerScenes() {
  engine::SceneManager::registerScene(kLoadingScene, buildLoading);
  // Must stay equal to kGameScene, since a scene is found by its name.
  engine::SceneManager::registerScene("Game", buildGame);
}

}  // namespace letterloft
