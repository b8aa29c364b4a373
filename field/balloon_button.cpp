/*
 * A press pops the balloon at once, on pointer down, so the release has nothing left to do.
 */
#include "field/balloon_button.h"

#include "field/balloon.h"
#include "field/touch_controller.h"

namespace letterloft {

void BalloonButton::onPointerDown(engine::PointerEventData&) {
  if (!TouchController::TouchEnabled || !balloon) return;
  balloon->Pop();
  _onBalloon = true;
}

void BalloonButton::onPointerEnter(engine::PointerEventData&) { _onBalloon = true; }

void BalloonButton::onPointerExit(engine::PointerEventData&) {
  _onBalloon = false;
  // Leaving stops the shake even while presses are blocked.
  if (balloon) balloon->StopShaking();
}

void BalloonButton::onPointerUp(engine::PointerEventData&) {}

}  // namespace letterloft
