/*
 * Passes button presses on to the session, the screens, the board and the ads through their static
 * instances. Try-again and next-level can finish later, in an ad's callback, while the other
 * handlers act at once. Handlers that act directly need those instances to exist already, so the
 * buttons must not be pressed before the objects have woken.
 */
#include "ui/click_listener.h"

#include "engine/core/static_reset.h"
#include "game/board_controller.h"
#include "game/game_manager.h"
#include "services/ad_bridge.h"
#include "ui/ui_controller.h"

namespace letterloft {

ClickListener* ClickListener::Instance = nullptr;

ENGINE_STATIC_RESET(ClickListener) { ClickListener::Instance = nullptr; }

void ClickListener::onDestroy() {
  // Leaves the pointer alone if another listener has woken since and taken it over.
  if (Instance == this) Instance = nullptr;
}

void ClickListener::awake() { Instance = this; }

void ClickListener::onPlayClicked() {
  UIController::Instance->startGame();
  GameManager::Instance->newGame();
}

void ClickListener::onTryAgainClicked() {
  // The callbacks outlive this press (the ad closes frames later), so they look the
  // session and the screens up again when they run.
  AdBridge::ShowRewarded(
      [] {
        if (GameManager::Instance) GameManager::Instance->resume();
      },
      [] {
        if (UIController::Instance) UIController::Instance->updateGameOverRewardedStatus();
      });
}

void ClickListener::onRestartClicked() {
  GameManager::Instance->restart();
  UIController::Instance->closeGameOver();
}

void ClickListener::onNextLevelClicked() {
  if (AdBridge::IsInterstitialReady()) {
    // The listener is looked up when the callback runs, not captured, so if it has been destroyed
    // meanwhile the step is dropped.
    AdBridge::ShowInterstitial([] {
      if (ClickListener::Instance) ClickListener::Instance->nextLevel();
    });
  } else {
    nextLevel();
  }
}

// Shared by the direct path and the ad callback, so both advance the session first and then close
// the end screens.
void ClickListener::nextLevel() {
  GameManager::Instance->nextLevel();
  UIController::Instance->closeGameWin();
  UIController::Instance->closeGameOver();
}

void ClickListener::onRemoveLetterClicked() { BoardController::Instance->ClearSelectedLetter(); }

}  // namespace letterloft
