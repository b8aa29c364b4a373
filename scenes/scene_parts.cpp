/*
 * Makes the camera, the canvas and the basic interface elements that scenes are put together from.
 * Some functions create and place an object, others add a text or an image to an object that
 * already exists, and the button maker joins both kinds into one pressable element. Nothing is
 * kept here between calls. The element and component makers return what they made by reference, so
 * a caller can go on adjusting it.
 */
#include "scenes/scene_parts.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "field/color_controller.h"
#include "kit/scale_button.h"
#include "ui/avoid_multi_click.h"
#include "ui/sound_manager.h"

namespace letterloft::scene {

const engine::Color kSky{0.55f, 0.78f, 0.93f, 1};
const engine::Color kInk{0.16f, 0.2f, 0.3f, 1};
const engine::Color kBand{0.2f, 0.27f, 0.4f, 1};
// Deep enough that a white label reads on it at 5:1.
const engine::Color kGreen{0.11f, 0.49f, 0.23f, 1};
const engine::Color kOrange{1.0f, 0.55f, 0.2f, 1};

void buildCamera() {
  auto& cam = engine::createGameObject("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  auto& c = cam.addComponent<engine::Camera>();
  c.orthographicSize = kHalfViewHeight;
  c.backgroundColor = kSky;
  c.backgroundArt = "sky";
}

engine::GameObject& buildCanvas() {
  auto& canvas = engine::createRectObject("Canvas");
  auto& c = canvas.addComponent<engine::Canvas>();
  c.referenceResolution = {kCanvasWidth, kCanvasHeight};
  c.matchWidthOrHeight = 0.5f;
  return canvas;
}

engine::GameObject& element(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size) {
  auto& go = engine::createRectObject(name, &parent);
  auto* rt = go.rectTransform();
  // Both anchors sit on one point, so the size delta is the element's full size whatever the
  // parent measures: {420, 150} gives 420 by 150 units.
  rt->setAnchors(anchor, anchor);
  rt->setAnchoredPosition(pos);
  rt->setSizeDelta(size);
  return go;
}

engine::GameObject& stretch(const std::string& name, engine::Transform& parent) {
  auto& go = engine::createRectObject(name, &parent);
  // With the anchors on opposite corners the size delta adds to the parent's size, so zero makes
  // the element exactly as large as its parent.
  go.rectTransform()->setAnchors({0, 0}, {1, 1});
  go.rectTransform()->setSizeDelta({0, 0});
  return go;
}

engine::Text& label(engine::GameObject& on, const std::string& text, float fontSize,
                    engine::Color color) {
  auto& t = on.addComponent<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

engine::Image& panel(engine::GameObject& on, engine::Color color, float cornerRadius) {
  auto& img = on.addComponent<engine::Image>();
  img.color = color;
  // A radius of zero, the default, leaves the image's own shape as it is.
  if (cornerRadius > 0) {
    img.shape = engine::ImageShape::RoundedRect;
    img.cornerRadius = cornerRadius;
  }
  return img;
}

engine::Image& balloonArt(engine::GameObject& on, engine::Color color) {
  auto& body = panel(on, color);
  body.art = "balloon|balloon-gloss";
  body.raycastTarget = false;
  return body;
}

void clickSound() {
  // Looked up at each press, not when the button is built; without a sound manager the press is
  // silent and its handler still runs.
  if (SoundManager::Instance) SoundManager::Instance->Button();
}

kit::ScaleButton& button(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, const std::string& text,
                         engine::Color color, std::function<void()> onClick, float guardSeconds) {
  auto& go = element(name, parent, anchor, pos, size);
  // Half the height rounds the ends: a pill, easy to tell from the square letter tiles.
  panel(go, color, size.y * 0.5f);
  auto& b = go.addComponent<kit::ScaleButton>();
  b.onClick += clickSound;
  b.onClick += std::move(onClick);
  if (guardSeconds > 0) go.addComponent<AvoidMultiClick>().delay = guardSeconds;
  // The text sits on a child stretched over the panel, and its size follows the height: a button
  // 150 units tall gets a 63-unit font and a corner radius of 75.
  label(stretch("Label", go.transform()), text, size.y * 0.42f, ColorController::TextColorOn(color));
  return b;
}

}  // namespace letterloft::scene
