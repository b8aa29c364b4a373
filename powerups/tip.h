#pragma once
// The explanation tip of the power-up meters: a small panel that slides in with the
// tapped meter's description on the meter's colour and slides out by itself 5 s after it
// opened. A tap while it is open closes it and, 0.3 s later, opens it again with the
// tapped meter's text; taps during a slide are ignored.
//
//   Closed -(tap)-> Opening -(0.2 s)-> Opened -(5 s after opening, or a tap)-> Closing
//   -(0.2 s)-> Closed
//
// The panel slides by its pivot: authored anchored to one side, pivot x 0 shows it and
// pivot x 1 puts it beyond that side. Slides and delays count real time.
#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/routine.h"

namespace letterloft {

class PowerUp;

enum class TipState { Closed = 0, Opened = 1, Opening = 2, Closing = 3 };

class Tip final : public engine::Component {
 public:
  static Tip* Instance;

  // Seconds of one slide in or out.
  static constexpr float AnimTime = 0.2f;
  // Seconds from an opening to the automatic close.
  static constexpr float CloseDelay = 5.0f;
  // Seconds from a tap on the open tip to its reopening.
  static constexpr float ReopenDelay = 0.3f;

  // Authored: the panel (scene-owned; it lives as long as this component), its text and
  // its background.
  engine::RectTransform* holder = nullptr;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Image> background;
  // The power's mark (ColorController::SymbolArt) beside the line; optional.
  engine::Ref<engine::Image> mark;

  // A meter was tapped.
  void open(PowerUp& power);
  // Slides the panel in and schedules the automatic close.
  void open();
  // Slides the panel out.
  void close();

  [[nodiscard]] TipState state() const { return _state; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // Tweens the holder's pivot to `pivot`; `done` is the state at the end.
  void slide(engine::Vec2 pivot, TipState done);
  // The description as shown: broken once at the space nearest its middle when one line
  // would be wider than the text's rectangle (texts are not wrapped).
  [[nodiscard]] std::string fitted(const std::string& text) const;

  TipState _state = TipState::Closed;
  engine::RoutineHandle moving;
  engine::RoutineHandle closeWait;
};

}  // namespace letterloft
