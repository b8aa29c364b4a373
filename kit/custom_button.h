#pragma once
// A pointer-driven button. Subclasses define what a press, a release and the pointer
// leaving the button do; OnPress fires the click list.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/input_system.h"

namespace kit {

class CustomButton : public engine::Component {
 public:
  bool interactable = true;
  // Click handlers, called in order (wired with the scene).
  engine::Event<> onClick;

  // A programmatic click: fires onClick as a press on the button would (if interactable).
  void Invoke();
  // Calls the click handlers. An error a handler raises is caught and dropped (the rest of
  // the list is skipped), so the button stays usable.
  void OnPress();

  [[nodiscard]] bool handlesPointer() const override { return true; }
  void onPointerDown(engine::PointerEventData& eventData) override = 0;
  void onPointerUp(engine::PointerEventData& eventData) override = 0;
  void onPointerExit(engine::PointerEventData& eventData) override = 0;

 protected:
  // The pointer is still on the button since it was pressed.
  bool inBounds = false;
};

}  // namespace kit
