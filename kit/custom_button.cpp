#include "kit/custom_button.h"

namespace kit {

void CustomButton::Invoke() {
  if (!interactable) return;
  inBounds = true;
  OnPress();
  inBounds = false;
}

void CustomButton::OnPress() {
  try {
    onClick.invoke();
  } catch (...) {  // NOLINT(bugprone-empty-catch): a failing handler must not break the button
  }
}

}  // namespace kit
