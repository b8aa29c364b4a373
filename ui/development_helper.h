#pragma once
// Developer tools on the game scene: a toggle that switches and stores the game mode
// (on = endless), and a win button that wins the current level at once.
//
// DeveloperMode says whether the developer panel is built at all: off by default, on
// with the command line's --dev. Without it nothing of the panel exists in the scene, and
// the mode comes from remote configuration alone.
#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace letterloft {

class DevelopmentHelper final : public engine::Component {
 public:
  // Set by the app after the Engine exists (every Engine resets it to false).
  static bool DeveloperMode;

  // On means the endless mode (authored).
  engine::Ref<engine::Toggle> mode;

  // Sets GameConfig::Mode (Endless when b, else Normal) and stores "game_mode" 1 or 0.
  void handleToggleChanged(bool b);
  // Wins the current level at once (the session's gameWin); for a developer button.
  void findWord();

 protected:
  // The stored "game_mode" (1 = endless) sets the toggle and becomes the mode; this
  // wakes after the session, so it overrides the remote choice.
  void awake() override;
  void start() override;
};

}  // namespace letterloft
