#include "ui/avoid_multi_click.h"

#include "engine/core/game_object.h"
#include "kit/moves.h"
#include "kit/scale_button.h"

namespace letterloft {

void AvoidMultiClick::start() {
  _button = getComponent<kit::ScaleButton>();
  if (!_button) return;
  engine::Ref<AvoidMultiClick> self(this);
  _button->onClick.add([self] {
    if (self) self->handleClick();
  });
}

void AvoidMultiClick::handleClick() {
  _button->interactable = false;
  // On the tween engine's clock (real time), so the guard also ends while time is paused.
  engine::Ref<AvoidMultiClick> self(this);
  kit::Moves::instance->executeWithDelay(
      [self] {
        if (self && self->_button) self->_button->interactable = true;
      },
      delay);
}

}  // namespace letterloft
