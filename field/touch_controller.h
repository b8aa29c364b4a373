#pragma once
// The global switch that lets presses through to the balloons. On at start and at every
// new game; the power-up pop-up turns it off while it is shown.
#include "engine/core/component.h"

namespace letterloft {

class TouchController final : public engine::Component {
 public:
  static TouchController* Instance;
  // When false, presses on balloons are ignored.
  static bool TouchEnabled;

  static void EnableTouch() { TouchEnabled = true; }
  static void DisableTouch() { TouchEnabled = false; }

  // GameManager::onNewGame: presses are let through again.
  static void handleNewGame() { TouchEnabled = true; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace letterloft
