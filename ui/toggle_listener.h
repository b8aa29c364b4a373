#pragma once
// A developer toggle per balloon colour, stored under "enabled_" + the colour name: on
// (1, the default) lets balloons take that colour. The balloons read the stored flag at
// every colour choice, so a change takes effect with the next balloon. With all four off
// there is nothing to draw from: the balloons fall back to all four colours (and
// switching the last one off logs a warning saying so).
#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "game/game.h"

namespace letterloft {

class ToggleListener final : public engine::Component {
 public:
  BallonColor color = BallonColor::Red;
  // The toggle on the same object, found when the component wakes.
  engine::Toggle* toggle = nullptr;

  // Whether the stored flag for `color` is 1 (default 1).
  [[nodiscard]] bool get() const;
  // Stores the toggle's current state (1 or 0) under the flag for `color`.
  void set();
  // Whether the stored flag for colour c is 1 (default 1).
  [[nodiscard]] static bool IsEnabled(BallonColor c);
  // Whether at least one colour's stored flag is 1.
  [[nodiscard]] static bool AnyEnabled();

 protected:
  void awake() override;
  void start() override;
};

}  // namespace letterloft
