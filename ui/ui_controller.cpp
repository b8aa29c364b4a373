/*
 * Switches the game's screens and fills in their texts. start() picks the game-over screen and
 * splash of the current mode and subscribes to the session's new-game and resume events, which set
 * resumeStatus; that flag and the ad's readiness decide which restart buttons show. The open and
 * close methods are called from outside, and the game-over pair also takes and releases the back
 * key.
 */
#include "ui/ui_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "language/interface_texts.h"
#include "score/score_board.h"
#include "services/ad_bridge.h"
#include "ui/back_button_controller.h"
#include "ui/click_listener.h"

namespace letterloft {

namespace {

// Scene references may be empty: both helpers skip them, so a scene can leave out an element.
void setActive(const engine::Ref<engine::GameObject>& o, bool active) {
  if (o) o->setActive(active);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

}  // namespace

UIController* UIController::Instance = nullptr;

ENGINE_STATIC_RESET(UIController) { UIController::Instance = nullptr; }

void UIController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIController::awake() {
  Instance = this;
  setActive(startScreen, true);
}

void UIController::start() {
  if (GameConfig::Mode == GameType::Endless) {
    gameOverScreen = gameOverEndless;
    balloonSplash = splashEndless;
    setText(menuHighScoreHeader, Text(kEndlessTitle));
    setText(menuHighScoreAmount, std::to_string(ScoreBoard::GetHighScore()));
  } else {
    gameOverScreen = gameOverNormal;
    balloonSplash = splashNormal;
    setText(menuHighScoreHeader, Text(kNormalTitle));
    // The stored level counts from 0; players count from 1. The in-play indicator, seen
    // behind the start screen, already shows the level about to be played.
    setText(menuHighScoreAmount, std::to_string(PrefsManager::GetLevel() + 1));
    setText(levelDisplay, std::to_string(PrefsManager::GetLevel() + 1));
  }
  // Without a session at this point nothing is subscribed, and resumeStatus stays false unless
  // handleNewGame() is called directly.
  if (!GameManager::Instance) return;
  engine::Ref<UIController> self(this);
  GameManager::Instance->onNewGame.add([self] {
    if (self) self->handleNewGame();
  });
  GameManager::Instance->onResume.add([self] {
    if (self) self->handleResumeGame();
  });
}

void UIController::openGameWin() {
  setActive(winScreen, true);
  // The level has just been advanced, so the 0-based stored value is the 1-based number
  // of the level just won.
  setText(levelText, std::to_string(PrefsManager::GetLevel()));
}

void UIController::closeGameWin() { setActive(winScreen, false); }

void UIController::openGameOver() {
  if (balloonSplash) balloonSplash->Play(kSplashState);
  // Readiness may have changed since the new game began, so it is asked again here, before the
  // screen is shown with its buttons.
  updateGameOverRewardedStatus();
  setActive(gameOverScreen, true);
  takeBackKey();
}

void UIController::closeGameOver() {
  setActive(gameOverScreen, false);
  giveBackKey();
}

void UIController::takeBackKey() {
  BackButtonController* back = BackButtonController::instance;
  if (!back) return;
  // The action captures nothing and looks up ClickListener when the key is pressed, so it holds no
  // pointer to this screen or to a listener that may be gone by then.
  back->onBackClicked = [] {
    if (AdBridge::IsAdOnScreen() || !ClickListener::Instance) return;
    ClickListener::Instance->onRestartClicked();
  };
  _holdsBackKey = true;
}

void UIController::giveBackKey() {
  // The flag keeps a close without a matching open from clearing a back action that this screen
  // did not set.
  if (!_holdsBackKey) return;
  _holdsBackKey = false;
  if (BackButtonController* back = BackButtonController::instance) back->onBackClicked = nullptr;
}

void UIController::startGame() { startRoutine(fadeStartScreen()); }

void UIController::closeStartScreen() { setActive(startScreen, false); }

void UIController::updateGameOverRewardedStatus() {
  // Readiness is asked only while the offer is still possible.
  const bool offer = resumeStatus && AdBridge::IsRewardedReady();
  // Both modes' buttons are set, though only one mode's screen is used. In each pair exactly one
  // of the two is switched on.
  setActive(normalAdRestart, offer);
  setActive(endlessAdRestart, offer);
  setActive(normalNoAdRestart, !offer);
  setActive(endlessNoAdRestart, !offer);
}

void UIController::handleNewGame() {
  if (GameConfig::Mode == GameType::Endless) {
    if (level) engine::destroy(*level);
  } else {
    setText(levelDisplay, std::to_string(PrefsManager::GetLevel() + 1));
  }
  // Must come before the update below, which reads it.
  resumeStatus = true;
  updateGameOverRewardedStatus();
}

// The buttons are not refreshed here; openGameOver() does that before they are next seen.
void UIController::handleResumeGame() { resumeStatus = false; }

// Alpha falls in a straight line with the time passed: after 0.15 s of the 0.3 s it is 1 - 0.5 =
// 0.5. The last frame usually overshoots the end, so alpha is held at 0 before the group's object
// is deactivated.
engine::Routine UIController::fadeStartScreen() {
  co_await engine::NextFrame{};
  float t = 0;
  for (;;) {
    t += engine::Time::deltaTime();
    if (canvasGroup) canvasGroup->alpha = std::max(0.0f, 1 - t / kStartFadeTime);
    if (t >= kStartFadeTime) {
      if (canvasGroup) canvasGroup->gameObject().setActive(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace letterloft
