#pragma once
// Interface elements on RectTransform objects. Later siblings draw on top; the element
// on top under the pointer takes a press before world colliders under it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"

namespace engine {

class GameObject;
class RectTransform;

// Base of drawn interface elements. An element takes a press when its rectangle, as
// placed in the world, contains the pointer.
class Graphic : public Component {
 public:
  Graphic() { setDrawRole(DrawRole::OtherGraphic); }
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
  Image() { setDrawRole(DrawRole::Image); }
  ImageShape shape = ImageShape::Rect;
  // A picture from the game's art files drawn over the element's rectangle in place of the
  // shape, tinted by `color`; empty: the shape. A partly filled image draws the shape.
  std::string art;
  float cornerRadius = 12;  // canvas units, RoundedRect (at most half the shorter side)
  // Filled images show `fillAmount` (0..1) of their area by `fillMethod`.
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Fill origin. Horizontal: 0 = from the left, 1 = from the right. Vertical: 0 = from
  // the bottom, 1 = from the top. Radial360: 0 = top, 1 = right, 2 = bottom, 3 = left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360
};

// One run of text in the bundled font, vertically centred in the element's rectangle
// and placed across it by `alignment`; it is not wrapped and may overflow the rectangle.
class Text final : public Graphic {
 public:
  Text() {
    setDrawRole(DrawRole::Text);
    raycastTarget = false;
    color = Color::black;
  }
  std::string text;     // UTF-8; '\n' starts a new line
  float fontSize = 48;  // canvas units (the em size)
  TextAlign alignment = TextAlign::Center;
  // A ring round a one-line text, `outline` x the font size wide (0: none), as the balloon
  // glyphs have, so that it reads on the sky and on any balloon.
  float outline = 0;
  Color outlineColor = Color::black;

 private:
  friend class RenderSystem;
  // The last measure, so that an unchanged text is not measured again every frame.
  mutable std::string _measuredText;
  mutable float _measuredSize = 0;
  mutable const FontMetrics* _measuredWith = nullptr;
  mutable Vec2 _measured{};
};

// Multiplies the alpha of everything under it. With `interactable` off its subtree still
// catches presses but nothing in it reacts; with `blocksRaycasts` off presses go through
// it to whatever lies below. Only enabled groups count.
class CanvasGroup final : public Component {
 public:
  CanvasGroup() { setDrawRole(DrawRole::CanvasGroup); }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of the enabled groups on `o` and its ancestors.
  [[nodiscard]] static float alphaAt(const GameObject& o);
  [[nodiscard]] static bool interactableAt(const GameObject& o);
  [[nodiscard]] static bool blocksRaycastsAt(const GameObject& o);
};

// A plain button: fires onClick when a press is released on it.
class Button final : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  [[nodiscard]] bool handlesPointer() const override { return true; }
  void onPointerClick(PointerEventData&) override;
};

// Flips its value when a press is released on it.
class Toggle final : public Component {
 public:
  bool interactable = true;
  // Shown while the toggle is on (its component is enabled and disabled); optional.
  Ref<Graphic> graphic;
  [[nodiscard]] bool isOn() const { return _isOn; }
  void setIsOn(bool on);  // raises onValueChanged when the value changes
  Event<bool> onValueChanged;
  [[nodiscard]] bool handlesPointer() const override { return true; }
  void onPointerClick(PointerEventData&) override;

 private:
  bool _isOn = false;
};

// Lays the active children out in a row, left to right, from the left padding (or centred
// in the padded width), each centred vertically; their anchors and heights are kept.
// Turning the component off and on lays them out again, and so does every lateUpdate (a
// row whose children, settings and rectangles are as it left them is left as it is).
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

 private:
  // What the last layout placed, and from what; a layout from the same leaves all as it is.
  struct Settings {
    float spacing, paddingLeft, paddingRight;
    bool childAlignCenter, childControlWidth;
    bool operator==(const Settings&) const = default;
  };
  [[nodiscard]] Settings settings() const {
    return {spacing, paddingLeft, paddingRight, childAlignCenter, childControlWidth};
  }
  std::vector<RectTransform*> _row, _laidOut;
  Settings _laidOutWith{};
  std::uint64_t _laidOutGeneration = 0;  // RectTransform::layoutGeneration() after it
};

}  // namespace engine
