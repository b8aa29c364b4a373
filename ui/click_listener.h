#pragma once
// The handlers that the scene's buttons call (the play button is the object
// "PlayButton", the remove-letter button "RemoveLetterButton"; the scene wires them).
// No state.
#include "engine/core/component.h"

namespace letterloft {

class ClickListener final : public engine::Component {
 public:
  static ClickListener* Instance;

  // Play, on the start screen: fade the start screen, then a new game.
  void onPlayClicked();
  // The start screen's language switch: the next language, stored as the player's choice,
  // and the game scene made anew in it.
  void onLanguageClicked();
  // Rewarded try-again, on the game-over screen.
  void onTryAgainClicked();
  // Plain restart, on the game-over screen.
  void onRestartClicked();
  // Next level, on the win screen: through an interstitial when one is ready.
  void onNextLevelClicked();
  void nextLevel();
  // Remove-letter, in play.
  void onRemoveLetterClicked();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace letterloft
