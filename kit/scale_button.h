#pragma once
// A button that shrinks to 90 % while pressed and clicks on release, unless the pointer
// left it in between. Leaving cancels the click but keeps the pressed scale until the
// release; a button made non-interactable while pressed ignores the release and keeps
// its pressed scale.
#include "engine/core/math.h"
#include "kit/custom_button.h"

namespace kit {

class ScaleButton final : public CustomButton {
 public:
  static constexpr float kPressedScale = 0.9f;

  void onPointerDown(engine::PointerEventData& eventData) override;
  void onPointerUp(engine::PointerEventData& eventData) override;
  void onPointerExit(engine::PointerEventData& eventData) override;

 protected:
  void awake() override;

 private:
  engine::Vec3 _initScale{1, 1, 1};  // local scale when the component woke
  engine::Transform* _t = nullptr;   // own transform; lives as long as this component
};

}  // namespace kit
