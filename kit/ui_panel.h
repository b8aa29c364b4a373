#pragma once
// Opens and closes a screen panel as a whole (derive from it and define the five phase
// operations). Opening sets the configured objects active or inactive, sets buttons
// interactable, and fades images, texts and outlines up to their configured alphas;
// closing fades them out, disables them and then deactivates the objects. Each phase
// raises an event at its start and end.
//
// Fade lengths are the configured times multiplied by the time scale at the call, and the
// fades count scaled time: a panel takes its configured real time while the game is
// slowed, and opens or closes within one frame at a time scale of 0. Open and Close on a
// panel already in that state do nothing; either one cancels the other's running fades
// and timer, so a close during an opening starts from the alphas reached so far.
#include <functional>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "kit/outline.h"
#include "kit/ui_panel_data.h"

namespace kit {

class UIPanel : public engine::Component {
 public:
  // The panel's configuration (authored; a panel without one switches nothing).
  engine::Ref<UIPanelData> panelData;

  // Raised after the matching phase operation (wired with the scene).
  engine::Event<> OnSceneLoadEvent;
  engine::Event<> OnStartedOpeningEvent;
  engine::Event<> OnCompletedOpeningEvent;
  engine::Event<> OnStartedClosingEvent;
  engine::Event<> OnCompletedClosingEvent;

  // The panel's running fades and timer.
  std::vector<engine::RoutineHandle> routines;

  void Open();
  void Close();
  // Closes an open panel and opens a closed one.
  void Toggle();
  [[nodiscard]] bool isOpen() const { return _isOpen; }
  // Stops every routine in `routines` and empties the list.
  void StopPanelRoutines();

  [[nodiscard]] static engine::Color ColorWithAlpha(engine::Color color, float alpha);
  // Fades the element's alpha to `targetAlpha` over `time` seconds of scaled time (red,
  // green and blue are re-read at every step), then sets it exactly and calls
  // `onComplete`. A target destroyed meanwhile ends the fade without the call.
  [[nodiscard]] static engine::Routine AlphaOverTimeRoutine(engine::Ref<engine::Image> target,
                                                            float targetAlpha, float time,
                                                            std::function<void()> onComplete);
  [[nodiscard]] static engine::Routine AlphaOverTimeRoutine(engine::Ref<engine::Text> target,
                                                            float targetAlpha, float time,
                                                            std::function<void()> onComplete);
  [[nodiscard]] static engine::Routine AlphaOverTimeRoutine(engine::Ref<Outline> target,
                                                            float targetAlpha, float time,
                                                            std::function<void()> onComplete);
  // Waits `time` seconds of scaled time (at least one frame), then calls `action`.
  [[nodiscard]] static engine::Routine ExecuteWithTimer(std::function<void()> action, float time);

 protected:
  virtual void OnSceneLoad() = 0;
  virtual void OnStartedOpening() = 0;
  virtual void OnCompletedOpening() = 0;
  virtual void OnStartedClosing() = 0;
  virtual void OnCompletedClosing() = 0;

  // Runs the scene-load phase once; the panel then counts as open unless its data says
  // panelClosed.
  void awake() override;

 private:
  void fadeIn(float t);
  void fadeOut(float t);

  bool _isOpen = false;
  bool _sceneLoadFired = false;
};

}  // namespace kit
