#pragma once
// One panel's configuration, authored with the scene: how long its fades last, and the
// elements it switches. In every state record `active` is the state the element takes
// while the panel is open, and `alpha` the alpha it fades to on open.
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kit/custom_button.h"
#include "kit/outline.h"

namespace kit {

struct SceneObjectState {
  engine::Ref<engine::GameObject> sceneObject;
  bool active = true;
};

struct ImageState {
  engine::Ref<engine::Image> image;
  float alpha = 1;
  bool active = true;
};

struct TextState {
  engine::Ref<engine::Text> text;
  float alpha = 1;
  bool active = true;
};

struct ButtonState {
  engine::Ref<engine::Button> button;
  bool active = true;
};

struct CustomButtonState {
  engine::Ref<CustomButton> button;
  bool active = true;
};

struct OutlineState {
  engine::Ref<Outline> outline;
  float alpha = 1;
  bool active = true;
};

class UIPanelData final : public engine::Component {
 public:
  float openingAnimTime = 0.35f;  // seconds of real time (see UIPanel)
  float closingAnimTime = 0.2f;
  std::vector<SceneObjectState> allSceneObjects;
  std::vector<ImageState> allImages;
  std::vector<TextState> allTexts;
  std::vector<ButtonState> allButtons;
  std::vector<CustomButtonState> allCustomButtons;
  std::vector<OutlineState> allOutlines;
  // The panel starts closed; when false it counts as open once it wakes.
  bool panelClosed = false;

  // `color` with its alpha replaced.
  [[nodiscard]] static engine::Color ColorWithAlpha(engine::Color color, float alpha);
};

}  // namespace kit
