// The screens and the button handlers, in a scene with the real session, board and
// screens: start screen headline and fade, win and game-over screens, the restart buttons,
// the level indicator.
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include "engine/loop/time.h"
#include "game/game_config.h"
#include "game/play_scene.h"
#include "score/score_board.h"
#include "services/ad_bridge.h"
#include "services/simulated/simulated_remote_config.h"

namespace game_test {
namespace {

using letterloft::GameConfig;
using letterloft::GameManager;
using letterloft::GameType;
using letterloft::PrefsManager;
using letterloft::UIController;

using ScreensTest = PlaySceneTest;

// Finds the three words of the level and waits for the win screen.
void winLevel(engine::Engine& e) {
  // One pass for each word of the level. The 1.2 s of frames lets the follow-up of one completion
  // run before the next begins.
  for (int i = 0; i < 3; ++i) {
    GameManager::Instance->sectionCompleted();
    e.runFor(1.2);
  }
  e.runFor(0.2);
}

TEST_F(ScreensTest, NormalModeCountsLevelsFromOne) {
  build();
  EXPECT_EQ(UIController::Instance, ui);
  EXPECT_TRUE(startScreen->activeSelf()) << "shown when the screens wake";
  EXPECT_EQ(ui->menuHighScoreHeader->text, "Bölüm");
  EXPECT_EQ(ui->menuHighScoreAmount->text, "1");
  EXPECT_EQ(ui->gameOverScreen.get(), gameOverNormal);
  clicks->onPlayClicked();
  EXPECT_TRUE(GameManager::IsPlaying) << "the game starts at once";
  EXPECT_EQ(ui->levelDisplay->text, "1");
  winLevel(engine);
  ASSERT_TRUE(winScreen->activeSelf());
  // The win screen keeps the number of the level just finished, while the in-play display moves to
  // 2 once the next level starts.
  EXPECT_EQ(ui->levelText->text, "1") << "the level just won";
  // No interstitial is ready: the next level starts in the same frame.
  clicks->onNextLevelClicked();
  EXPECT_FALSE(winScreen->activeSelf());
  EXPECT_TRUE(GameManager::IsPlaying);
  EXPECT_EQ(ui->levelDisplay->text, "2");
  EXPECT_EQ(GameManager::Game->foundWords, 0);
}

// Behind a returning player's start screen the in-play indicator already shows the level
// that the card shows, before any game starts.
TEST_F(ScreensTest, TheIndicatorBehindTheStartScreenShowsTheLevelAboutToStart) {
  PrefsManager::SetLevel(4);
  build();
  ASSERT_TRUE(startScreen->activeSelf());
  EXPECT_EQ(ui->menuHighScoreAmount->text, "5");
  EXPECT_EQ(ui->levelDisplay->text, "5");
}

TEST_F(ScreensTest, EndlessModeShowsTheHighScoreAndDropsTheLevel) {
  letterloft::ScoreBoard::SetHighScore(321);
  letterloft::SimulatedRemoteConfig::setActiveValue("game_mode", "endless");
  build();
  ASSERT_EQ(GameConfig::Mode, GameType::Endless);
  EXPECT_EQ(ui->menuHighScoreHeader->text, "En Yüksek Puan");
  EXPECT_EQ(ui->menuHighScoreAmount->text, "321");
  EXPECT_EQ(ui->gameOverScreen.get(), gameOverEndless);
  EXPECT_EQ(ui->balloonSplash.get(), gameOverEndless->getComponent<letterloft::AnimationController>());
  engine::Ref<engine::GameObject> level(levelObject);
  clicks->onPlayClicked();
  engine.frame();
  EXPECT_FALSE(level) << "the in-play level indicator is gone";
  GameManager::Instance->gameOver();
  run(1.4);
  EXPECT_TRUE(gameOverEndless->activeSelf());
  EXPECT_FALSE(gameOverNormal->activeSelf());
}

TEST_F(ScreensTest, StartScreenFadesOverPointThreeSeconds) {
  build();
  clicks->onPlayClicked();
  EXPECT_FLOAT_EQ(ui->canvasGroup->alpha, 1) << "the fade waits for the next frame";
  engine.frame();
  // A frame lasts 1/60 s, so a 0.3 s fade takes 18 frames. After one frame alpha is 1 - 1/18,
  // about 0.944, and after two about 0.889.
  EXPECT_NEAR(ui->canvasGroup->alpha, 1 - (1.0f / 60) / 0.3f, 1e-4);
  engine.frame();
  EXPECT_NEAR(ui->canvasGroup->alpha, 1 - (2.0f / 60) / 0.3f, 1e-4);
  // Twelve more frames make 14 of 18, which leaves alpha near 0.22 with the screen still up. The
  // nine frames after that pass the end, and the screen is switched off.
  run(0.2);
  EXPECT_TRUE(startScreen->activeSelf());
  EXPECT_GT(ui->canvasGroup->alpha, 0);
  run(0.15);
  EXPECT_FALSE(startScreen->activeSelf());
  EXPECT_GE(ui->canvasGroup->alpha, 0) << "never below 0";
}

TEST_F(ScreensTest, FadeFollowsGameTime) {
  build();
  // At half speed 0.5 s of frames is 0.25 s of game time, short of the 0.3 s fade. A further 0.2 s
  // brings it to 0.35 s, past the end.
  engine::Time::setTimeScale(0.5f);
  clicks->onPlayClicked();
  run(0.5);
  EXPECT_TRUE(startScreen->activeSelf()) << "half speed: 0.6 s of frames";
  run(0.2);
  EXPECT_FALSE(startScreen->activeSelf());
}

TEST_F(ScreensTest, GameOverOffersOnlyAPlainRestartWithoutAnAd) {
  build();
  clicks->onPlayClicked();
  // The resume offer is open here, yet the ad button stays hidden below: the offer alone is not
  // enough, an ad must be ready too.
  EXPECT_TRUE(ui->resumeStatus);
  GameManager::Instance->gameOver();
  run(1.4);
  ASSERT_TRUE(gameOverNormal->activeSelf());
  EXPECT_FALSE(ui->normalAdRestart->activeSelf());
  EXPECT_TRUE(ui->normalNoAdRestart->activeSelf());
  EXPECT_FALSE(ui->endlessAdRestart->activeSelf()) << "both screens' buttons are set";
  EXPECT_TRUE(ui->endlessNoAdRestart->activeSelf());
  // Try again with no video: the failure callback refreshes the buttons; the screen stays.
  clicks->onTryAgainClicked();
  EXPECT_TRUE(gameOverNormal->activeSelf());
  EXPECT_FALSE(GameManager::IsPlaying);
  EXPECT_TRUE(ui->normalNoAdRestart->activeSelf());
  // Unlike trying again, a plain restart depends on no video, so it closes the screen and starts
  // play within the call.
  clicks->onRestartClicked();
  EXPECT_FALSE(gameOverNormal->activeSelf());
  EXPECT_TRUE(GameManager::IsPlaying);
}

TEST_F(ScreensTest, AResumeUsesUpTheOfferUntilTheNextGame) {
  build();
  clicks->onPlayClicked();
  GameManager::Instance->gameOver();
  run(1.4);
  // Calling resume() directly takes the place of a watched video. It closes the game-over screen
  // and clears resumeStatus, so the second game over shows the plain restart.
  GameManager::Instance->resume();
  EXPECT_FALSE(ui->resumeStatus);
  EXPECT_FALSE(gameOverNormal->activeSelf());
  GameManager::Instance->gameOver();
  run(1.4);
  EXPECT_TRUE(ui->normalNoAdRestart->activeSelf());
  // The restart begins a new game, which is what sets resumeStatus back to true.
  clicks->onRestartClicked();
  EXPECT_TRUE(ui->resumeStatus) << "a new game offers it again";
}

TEST_F(ScreensTest, TheTutorialCanCloseTheStartScreenAtOnce) {
  build();
  // No frame is run between the call and the check, so the screen must close inside the call, with
  // no fade.
  ui->closeStartScreen();
  EXPECT_FALSE(startScreen->activeSelf());
}

}  // namespace
}  // namespace game_test
