#pragma once
// Shows and hides the game's screens in answer to the game session: the start screen
// (with its headline: the level number in the normal mode, the high score in the endless
// mode), the game-over screen of the mode (rewarded try-again or plain restart), and the
// win screen. The screens are scene objects shown and hidden; the game-over screens'
// splash is an AnimationController state ("BalloonSplash") authored with the scene.
#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "ui/animation_controller.h"

namespace letterloft {

class UIController final : public engine::Component {
 public:
  // Seconds (scaled) of the start screen's fade.
  static constexpr float kStartFadeTime = 0.3f;
  // Headline titles of the start screen.
  // The keys of the start screen's heading in each mode (texts.txt).
  static constexpr const char* kEndlessTitle = "endless.title";
  static constexpr const char* kNormalTitle = "level";
  static constexpr const char* kSplashState = "BalloonSplash";

  static UIController* Instance;

  // Scene references (authored).
  engine::Ref<engine::GameObject> startScreen;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> menuHighScoreHeader;
  engine::Ref<engine::Text> menuHighScoreAmount;
  // The in-play level indicator; destroyed at every new game in the endless mode.
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::Text> levelDisplay;
  engine::Ref<engine::GameObject> winScreen;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> gameOverNormal;
  engine::Ref<engine::GameObject> gameOverEndless;
  engine::Ref<AnimationController> splashNormal;
  engine::Ref<AnimationController> splashEndless;
  engine::Ref<engine::GameObject> normalAdRestart;
  engine::Ref<engine::GameObject> endlessAdRestart;
  engine::Ref<engine::GameObject> normalNoAdRestart;
  engine::Ref<engine::GameObject> endlessNoAdRestart;

  // The mode's game-over screen and splash, chosen when the component starts.
  engine::Ref<engine::GameObject> gameOverScreen;
  engine::Ref<AnimationController> balloonSplash;
  // True from a new game until the game is resumed once: gates the rewarded try-again.
  bool resumeStatus = false;

  void openGameWin();
  void closeGameWin();
  void openGameOver();
  void closeGameOver();
  // Fades the start screen out (one frame's wait, then 0.3 s of scaled time).
  void startGame();
  void closeStartScreen();
  // Shows the rewarded try-again when the offer holds, else the plain restart, on both
  // screens.
  void updateGameOverRewardedStatus();
  void handleNewGame();
  void handleResumeGame();
  // While the game-over screen shows, the back key is its plain restart (not under a
  // full-screen ad): a way on whatever the rewarded video does.
  void takeBackKey();
  void giveBackKey();

 protected:
  void awake() override;
  void onDestroy() override;
  void start() override;

 private:
  engine::Routine fadeStartScreen();

  // The back key's action is the game-over screen's.
  bool _holdsBackKey = false;
};

}  // namespace letterloft
