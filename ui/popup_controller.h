#pragma once
// The host of one modal popup at a time: a full-screen dimming fade that catches taps
// while a popup is open, and a holder (a child of the fade, so it draws above it) under
// which the popup's content sits.
//
//   PopupController::instance->setPopup(panel);   // panel becomes the content
//   PopupController::instance->onClosed = [] { ... };  // after a close by a fade tap
//   PopupController::instance->popIn();           // fade to 0.5, holder scales up
//
// Opening fades the fade to maxAlpha and scales the holder (or, with the Local forms, the
// content) from 0 to 1 over animtime seconds, overshooting to about 1.05 at 5/6 of the
// time; closing fades to clear, scales to 0 and then detaches the content. While a
// closable popup is open, the back key and a tap on the fade (not on the content) close
// it. A new opening or closing replaces the one still running, so a quick close and
// reopen keeps its content.
//
// The fade's alpha runs on the colour transitions' clock (scaled time, kit::ColorManager);
// the scale runs on the tween engine's real-time clock (kit::Moves). Both hosts must be
// awake before the first opening.
#include <memory>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "kit/no_param.h"

namespace kit {
class Move;
}

namespace letterloft {

class PopupController final : public engine::Component {
 public:
  static PopupController* instance;
  // Seconds of every popup animation, and the fade's alpha while a popup is open.
  static float animtime;
  static float maxAlpha;

  // Authored: the full-screen dimming image (with a Button on its object for its taps)
  // and the parent of the popup content.
  engine::Ref<engine::Image> fade;
  engine::Ref<engine::GameObject> holder;
  // The popup hosted now (set by setPopup).
  engine::Ref<engine::GameObject> content;
  // Whether the fade and the back key may close the popup.
  bool fadeClosable = true;
  // Runs after a close caused by a tap on the fade (not after the back key).
  kit::NoParam onClosed;

  // Makes `obj` the content: under the holder at scale 1 and position 0; fadeClosable
  // true, onClosed cleared, the fade moved to the end of its siblings.
  void setPopup(engine::GameObject& obj);
  void popIn();        // the holder scales up
  void popInLocal();   // the content scales up, the holder stays at 1
  void popOut();       // the holder scales down
  void popOutLocal();  // the content scales down
  // The fade's tap: when fadeClosable, popOut() and then onClosed; otherwise nothing.
  void onFadeClicked();
  // Deactivates the content and detaches it from its parent.
  void removeContent();

  // Rises to about 1.0515 at t = 0.8333 and ends at exactly 1.
  [[nodiscard]] static float easeIn(float t);
  [[nodiscard]] static float easeOut(float t) { return t; }

  // Raised with true when a popup starts opening and false when it starts closing.
  static engine::Event<bool> onShown;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void open(bool local);
  void close(bool local);
  void fadeTo(float alpha);
  void scale(engine::GameObject& target, float to, bool opening);
  void stopAnimations();

  engine::RoutineHandle _fadeRoutine;
  std::shared_ptr<kit::Move> _scaleMove;
};

}  // namespace letterloft
