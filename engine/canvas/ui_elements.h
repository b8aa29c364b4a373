#pragma once
// Interface elements on RectTransform objects. Later siblings draw on top; the element
// on top under the pointer takes a press before world colliders under it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// Base of drawn interface elements.
class Graphic : public Component {
 public:
  Color color = Color::white;
  // Whether the element takes pointer presses (it blocks what lies under it).
  bool raycastTarget = true;
  // Colour as drawn: `color` times the alpha of enclosing canvas groups.
  [[nodiscard]] Color effectiveColor() const;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class ImageShape { Rect, RoundedRect, Circle };

class Image final : public Graphic {
 public:
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 12;  // canvas units, RoundedRect
  // Filled images show `fillAmount` (0..1) of their area by `fillMethod`.
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Fill origin: 0 = left/bottom/top (radial starts at the top, clockwise).
  int fillOrigin = 0;
};

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; color = Color::black; }
  std::string text;  // UTF-8
  float fontSize = 48;  // canvas units
  TextAlign alignment = TextAlign::Center;
};

// Multiplies the alpha of everything under it; can switch presses off for its subtree.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A plain button: fires onClick when a press is released on it.
class Button final : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  [[nodiscard]] bool handlesPointer() const override { return true; }
  void onPointerClick(PointerEventData&) override;
};

class Toggle final : public Component {
 public:
  bool interactable = true;
  [[nodiscard]] bool isOn() const { return _isOn; }
  void setIsOn(bool on);  // raises onValueChanged when the value changes
  Event<bool> onValueChanged;
  [[nodiscard]] bool handlesPointer() const override { return true; }
  void onPointerClick(PointerEventData&) override;

 private:
  bool _isOn = false;
};

// Lays the active children out in a row, left to right, from the left edge (or centred).
// Turning the component off and on lays them out again.
class HorizontalLayoutGroup final : public Component {
 public:
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0;
  bool childAlignCenter = true;
  // Child width: when true the children share the width; otherwise they keep their own.
  bool childControlWidth = false;
  void layout();

 protected:
  void onEnable() override { layout(); }
  void lateUpdate() override { layout(); }
};

}  // namespace engine
