/*
 * Turns pointer events into a click and a pressed scale; inBounds carries from press to release
 * whether a click is still due.
 */
#include "kit/scale_button.h"

#include "engine/core/transform.h"

namespace kit {

void ScaleButton::awake() {
  _t = &transform();
  _initScale = _t->localScale();
}

void ScaleButton::onPointerDown(engine::PointerEventData&) {
  if (!interactable) return;
  inBounds = true;
  // Scales the stored size, not the current one, so repeated presses do not add up.
  _t->setLocalScale(_initScale * kPressedScale);
}

void ScaleButton::onPointerUp(engine::PointerEventData&) {
  if (!interactable) return;
  if (inBounds) OnPress();
  _t->setLocalScale(_initScale);
}

void ScaleButton::onPointerExit(engine::PointerEventData&) {
  if (!interactable) return;
  inBounds = false;
}

}  // namespace kit
