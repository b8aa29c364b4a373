/*
 * Runs each opening or closing as two parallel animations, an alpha change on the fade and a scale
 * on the holder or content. open() and close() first stop whatever is still running, then set the
 * start state, raise onShown and start both. setPopup() belongs before an opening, since it
 * supplies the content and resets the closing options. Detaching the content hangs on the closing
 * scale's callback, so stopping that move early also keeps the content attached.
 */
#include "ui/popup_controller.h"

#include <cmath>

#include "engine/core/curve.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "kit/color_manager.h"
#include "kit/extension_methods.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "ui/back_button_controller.h"

namespace letterloft {

namespace {

constexpr float kDefaultAnimTime = 0.15f;
constexpr float kDefaultMaxAlpha = 0.5f;
// A quarter turn times 1.2: progress 1 lands at 108 degrees, past the sine's peak at 90, and that
// is where the overshoot comes from.
constexpr float kEaseInRate = 1.5707964f * 1.2f;  // radians per unit of progress
constexpr float kEaseInNorm = 0.9510565f;         // sin(kEaseInRate): ends at exactly 1

// The derivative of easeIn, so the two must change together. It starts near 1.98 at t = 0 and is
// about -0.61 at t = 1, where the curve is falling back to 1.
float easeInSlope(float t) { return kEaseInRate * std::cos(t * kEaseInRate) / kEaseInNorm; }

// easeIn as a curve the tween engine evaluates: Hermite keys with the exact slopes, close
// to the function within 1e-4.
engine::AnimationCurve easeInCurve() {
  std::vector<engine::Keyframe> keys;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float slope = easeInSlope(t);
    keys.push_back({t, PopupController::easeIn(t), slope, slope});
  }
  // Pinned so that rounding in the sine cannot leave an open popup slightly off full scale.
  keys.back().value = 1;
  return engine::AnimationCurve(std::move(keys));
}

}  // namespace

PopupController* PopupController::instance = nullptr;
float PopupController::animtime = kDefaultAnimTime;
float PopupController::maxAlpha = kDefaultMaxAlpha;
engine::Event<bool> PopupController::onShown;

ENGINE_STATIC_RESET(PopupController) {
  PopupController::instance = nullptr;
  PopupController::animtime = kDefaultAnimTime;
  PopupController::maxAlpha = kDefaultMaxAlpha;
  PopupController::onShown.clear();
}

float PopupController::easeIn(float t) { return std::sin(t * kEaseInRate) / kEaseInNorm; }

void PopupController::awake() {
  instance = this;
  // A press on the content bubbles up to the nearest handler: a button with no handlers
  // on the holder takes it, so only presses on the bare fade reach the fade's tap.
  if (holder && !holder->getComponent<engine::Button>()) holder->addComponent<engine::Button>();
  if (!fade) return;
  auto* tap = fade->gameObject().getComponent<engine::Button>();
  if (!tap) tap = &fade->gameObject().addComponent<engine::Button>();
  engine::Ref<PopupController> self(this);
  tap->onClick.add([self] {
    if (self) self->onFadeClicked();
  });
}

void PopupController::onDestroy() {
  // A controller that woke later may hold the slot already, and the old one must not clear it.
  if (instance == this) instance = nullptr;
}

void PopupController::setPopup(engine::GameObject& obj) {
  content = &obj;
  if (holder) obj.transform().setParent(&holder->transform(), false);
  // Set after the parenting, so the values are relative to the holder. This also restores a
  // content that popOutLocal() left at scale 0.
  obj.transform().setLocalScale({1, 1, 1});
  obj.transform().setLocalPosition({0, 0, 0});
  // To keep a popup from being dismissed, set this to false after setPopup() and before the
  // opening, because open() reads it when it assigns the back action.
  fadeClosable = true;
  if (fade) fade->transform().setAsLastSibling();
  onClosed.clear();
}

void PopupController::popIn() { open(false); }
void PopupController::popInLocal() { open(true); }
void PopupController::popOut() { close(false); }
void PopupController::popOutLocal() { close(true); }

void PopupController::open(bool local) {
  if (!fade || !holder) {
    engine::Debug::LogWarning("PopupController: no fade or holder to open a popup in");
    return;
  }
  // A closing move left running would detach the content in the middle of the new opening.
  stopAnimations();
  fade->transform().setAsLastSibling();
  if (content) content->setActive(true);
  fade->gameObject().setActive(true);
  holder->setActive(true);
  engine::GameObject* target = holder.get();
  if (local && content) {
    content->transform().setLocalScale({0, 0, 0});
    // An earlier popOut() leaves the holder at scale 0, which would hide the content however large
    // it grew.
    holder->transform().setLocalScale({1, 1, 1});
    target = content.get();
  } else {
    holder->transform().setLocalScale({0, 0, 0});
  }
  fade->raycastTarget = true;
  onShown.invoke(true);
  fadeTo(maxAlpha);
  scale(*target, 1, true);
  if (BackButtonController* back = BackButtonController::instance) {
    engine::Ref<PopupController> self(this);
    // Cleared before the test, so a popup that may not be closed does not keep the previous back
    // action.
    back->onBackClicked = nullptr;
    if (fadeClosable)
      back->onBackClicked = [self] {
        if (self) self->popOut();
      };
  }
}

void PopupController::close(bool local) {
  if (!fade || !holder) return;
  if (BackButtonController* back = BackButtonController::instance) back->setDefaultAction();
  stopAnimations();
  fade->gameObject().setActive(true);
  holder->setActive(true);
  // The fade's object stays active after closing, merely clear, so this flag is what stops it from
  // catching taps meant for the screen below.
  fade->raycastTarget = false;
  onShown.invoke(false);
  fadeTo(0);
  engine::GameObject* target = local && content ? content.get() : holder.get();
  scale(*target, 0, false);
}

void PopupController::onFadeClicked() {
  if (!fadeClosable) return;
  popOut();
  onClosed.invoke();
}

void PopupController::removeContent() {
  if (!content) return;
  content->setActive(false);
  // The content reference survives the detaching, so showing the same object under the holder
  // again takes another setPopup().
  content->transform().setParent(nullptr);
}

void PopupController::fadeTo(float alpha) {
  if (!kit::ColorManager::instance) {
    engine::Debug::LogWarning("PopupController: no ColorManager; the fade jumps to its alpha");
    fade->color = kit::ExtensionMethods::WithAlpha(fade->color, alpha);
    return;
  }
  // Starts from the colour the fade has now: a closing that interrupts an opening at alpha 0.3
  // runs from 0.3 to 0 without a jump.
  _fadeRoutine = kit::ColorManager::instance->startLerp(
      fade, {}, fade->color, kit::ExtensionMethods::WithAlpha(fade->color, alpha), animtime, 0, {});
}

void PopupController::scale(engine::GameObject& target, float to, bool opening) {
  if (!kit::Moves::instance) {
    engine::Debug::LogWarning("PopupController: no tween host; the popup jumps to its scale");
    target.transform().setLocalScale({to, to, to});
    // With no move there is no callback to wait for, so the content is detached at once.
    if (!opening) removeContent();
    return;
  }
  _scaleMove = kit::Move::create(target);
  _scaleMove->obj.endScale = {to, to, to};
  _scaleMove->animTime = animtime;
  if (opening) {
    _scaleMove->ease = &PopupController::easeIn;
    static const engine::AnimationCurve curve = easeInCurve();
    _scaleMove->curve = curve;
  } else {
    _scaleMove->ease = &PopupController::easeOut;
    engine::Ref<PopupController> self(this);
    _scaleMove->callback = [self] {
      if (self) self->removeContent();
    };
  }
  _scaleMove->run();
}

void PopupController::stopAnimations() {
  _fadeRoutine.stop();
  if (_scaleMove) _scaleMove->stop();
  _scaleMove.reset();
}

}  // namespace letterloft
