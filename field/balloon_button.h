#pragma once
// Receives the presses on a balloon (the engine delivers pointer events for the collider
// under the pointer) and pops it while presses are let through.
#include "engine/core/component.h"

namespace letterloft {

class Balloon;

class BalloonButton final : public engine::Component {
 public:
  Balloon* balloon = nullptr;  // template-wired, on the same balloon
  // The pointer is over the balloon; kept up to date, read by nothing else.
  bool _onBalloon = false;

  [[nodiscard]] bool handlesPointer() const override { return true; }
  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerEnter(engine::PointerEventData& e) override;
  void onPointerExit(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;
};

}  // namespace letterloft
