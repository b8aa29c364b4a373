// The game session: start-up settings, and the order of its steps at new game, at the end
// of each word, at a win, at a game over and at resume, seen through the real board,
// word bar, spawner, thorn and screens.
#include "session/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "game/game_config.h"
#include "game/play_scene.h"
#include "language/language_controller.h"
#include "services/ad_bridge.h"
#include "services/simulated/simulated_remote_config.h"
#include "ui/safe_area.h"

namespace game_test {
namespace {

using letterloft::BalloonGenerator;
using letterloft::GameConfig;
using letterloft::GameManager;
using letterloft::GameType;
using letterloft::LanguageController;
using letterloft::PrefsManager;
using letterloft::SimulatedRemoteConfig;
using Strings = std::vector<std::string>;

using SessionTest = PlaySceneTest;

// Wakes a bare session with these active remote values (empty: no value).
GameManager& wakeSession(const std::string& mode, const std::string& guide) {
  if (!mode.empty()) SimulatedRemoteConfig::setActiveValue("game_mode", mode);
  if (!guide.empty()) SimulatedRemoteConfig::setActiveValue("guide_rate", guide);
  // Adding the component wakes the session, which reads the remote values as it wakes, so they
  // have to be set before this line.
  return engine::createGameObject("GameManager").addComponent<GameManager>();
}

// A fresh engine per case (one engine at a time), with a tween host and a bare session
// woken under these active remote values.
void inFreshSession(const std::string& mode, const std::string& guide, const std::function<void()>& check) {
  // The engine is local to this call: it has to exist before the objects below, and it ends with
  // the call so that the next case can build its own.
  engine::Engine e;
  engine::Prefs::openInMemory();
  engine::createGameObject("hosts").addComponent<kit::Moves>();
  wakeSession(mode, guide);
  // No frame runs before the check, so it sees what waking alone has set.
  check();
}

// The match is exact, and both case and spaces count. A missing value leaves Normal, while the
// other texts tried here, even "Normal" and " normal", select Endless.
TEST(SessionStartUp, RemoteModeIsNormalOnlyForExactlyNormal) {
  engine::Debug::setEcho(false);
  struct Case {
    const char* remote;
    GameType mode;
  };
  for (const Case& c : {Case{"normal", GameType::Normal}, Case{"", GameType::Normal},
                        Case{"Normal", GameType::Endless}, Case{"NORMAL", GameType::Endless},
                        Case{"endless", GameType::Endless}, Case{" normal", GameType::Endless}}) {
    inFreshSession(c.remote, "", [&] { EXPECT_EQ(GameConfig::Mode, c.mode) << "\"" << c.remote << "\""; });
  }
  engine::Debug::setEcho(true);
}

// Zero and text that is not a number both leave 0.6 in place, so a remote "0" cannot switch
// guiding off. Other numbers pass through without a clamp to 0..1, as 1.5 and -0.5 show.
TEST(SessionStartUp, RemoteGuideRateOfZeroKeepsTheBuiltInRate) {
  engine::Debug::setEcho(false);
  struct Case {
    const char* remote;
    float rate;
  };
  for (const Case& c : {Case{"0", 0.6f}, Case{"", 0.6f}, Case{"0.25", 0.25f}, Case{"1.5", 1.5f},
                        Case{"-0.5", -0.5f}, Case{"abc", 0.6f}}) {
    inFreshSession("", c.remote, [&] {
      EXPECT_FLOAT_EQ(LanguageController::GuidedLetterRate, c.rate) << "\"" << c.remote << "\"";
    });
  }
  engine::Debug::setEcho(true);
}

TEST_F(GameTest, WakeSetsInstanceFrameRateAndAds) {
  GameManager& s = wakeSession("", "");
  EXPECT_EQ(GameManager::Instance, &s);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_TRUE(letterloft::AdBridge::FirstTime);
  EXPECT_FALSE(GameManager::IsPlaying);
}

// The first two runs bracket the delay: at 0.9 s nothing has moved, at 1.1 s the ceiling is down.
// The objects are assigned after the session wakes, which is early enough because they are used
// when the delay ends. The h in the sum below is the distance between the markers at y = 10 and y
// = -10.
TEST_F(GameTest, ArrangeTopLowersTheCeilingOneSecondAfterStart) {
  GameManager& s = wakeSession("", "");
  auto& safe = engine::createRectObject("SafeArea");
  safe.rectTransform()->setAnchorMax({1, 0.9f});
  s.safeArea = &safe.addComponent<letterloft::SafeArea>();
  s.safeArea->safeAreaScale = 2;
  auto& top = engine::createGameObject("Top");
  top.transform().setPosition({0, 10, 0});
  auto& bottom = engine::createGameObject("Bottom");
  bottom.transform().setPosition({0, -10, 0});
  auto& ceiling = engine::createGameObject("Ceiling");
  // The x of 1 would show up a step that overwrites the whole position instead of lowering y.
  ceiling.transform().setPosition({1, 9, 0});
  s.top = &top;
  s.bottom = &bottom;
  s.ceiling = &ceiling;
  engine.runFor(0.9);
  EXPECT_FLOAT_EQ(ceiling.transform().position().y, 9);
  engine.runFor(0.2);
  // h = 20, a = 0.9: down by 20 x 0.1 / 2 = 1.
  EXPECT_NEAR(ceiling.transform().position().y, 8, 1e-4);
  EXPECT_FLOAT_EQ(ceiling.transform().position().x, 1);
  // A step repeated every second would have brought the ceiling below 8 by now.
  engine.runFor(2);
  EXPECT_NEAR(ceiling.transform().position().y, 8, 1e-4) << "once only";
}

TEST_F(SessionTest, NewGameMakesThePlanThenTheBoardThenAnnounces) {
  build();
  PrefsManager::SetLevel(4);
  // Storing a level is itself logged as "level 4", so the log is emptied to leave just what
  // newGame() announces.
  log.clear();
  // A balloon left over from an earlier game, and a raised thorn.
  generator->spawnBalloon(U'A', 0);
  thorn->thornTransform->setLocalPosition({0, -300, 0});
  auto* before = GameManager::Game.get();
  bool checked = false;
  // The checks sit inside the event because they are about order: plan, board, word bar and thorn
  // must all be ready when subscribers hear of the new game, not merely when newGame() returns.
  // The stored level counts from 0, so level 4 is displayed as 5.
  session->onNewGame += [&] {
    checked = true;
    EXPECT_NE(GameManager::Game.get(), before) << "a new plan";
    EXPECT_EQ(GameManager::Game->wordLengthArray, (std::array<int, 3>{3, 4, 5}));
    EXPECT_TRUE(GameManager::IsPlaying);
    EXPECT_EQ(LanguageController::CurrentNode.tree, &sceneTrees().at(3));
    EXPECT_TRUE(generating()) << "the board generates after it was reset";
    EXPECT_EQ(tiles(), 3u) << "the word bar is built for the first word";
    EXPECT_FLOAT_EQ(thornY(), -400) << "thorn back at its start";
    EXPECT_EQ(ui->levelDisplay->text, "5") << "the screens hear of it in the same event";
  };
  session->newGame();
  EXPECT_TRUE(checked);
  EXPECT_EQ(log, (Strings{"onNewGame"}));
}

// Both calls make a new plan from the stored level, which is why foundWords drops from 2 to 0.
// nextLevel() does not raise the level itself: the "level" entries in the log come from the
// SetLevel() calls here, and in play the win stores the new level.
TEST_F(SessionTest, RestartAndNextLevelStartAtTheStoredLevel) {
  build();
  session->newGame();
  GameManager::Game->foundWords = 2;
  PrefsManager::SetLevel(1);
  session->restart();
  EXPECT_EQ(GameManager::Game->foundWords, 0);
  EXPECT_EQ(ui->levelDisplay->text, "2");
  PrefsManager::SetLevel(2);
  session->nextLevel();
  EXPECT_EQ(ui->levelDisplay->text, "3");
  EXPECT_EQ(log, (Strings{"onNewGame", "level 1", "onNewGame", "level 2", "onNewGame"}));
}

// The plan moves on inside the call, but the board follows in two stages: the chime at 0.5 s, then
// the new bar once the old one has closed, at 0.5 + 0.5 = 1.0 s. The runs stop on both sides of
// each moment, at 0.45 and 0.55 s, then at 0.95 and 1.1 s.
TEST_F(SessionTest, AWordOfTheLevelPausesThenBuildsTheNextWord) {
  build();
  session->newGame();
  engine.frame();
  log.clear();
  session->sectionCompleted();
  EXPECT_EQ(GameManager::Game->foundWords, 1);
  EXPECT_EQ(GameManager::Game->wordLength, 4);
  EXPECT_FALSE(generating()) << "generation pauses at once";
  EXPECT_TRUE(log.empty());
  run(0.45);
  EXPECT_TRUE(log.empty()) << "the next word waits 0.5 s";
  run(0.1);
  EXPECT_EQ(log, (Strings{"sound CorrectWord"}));
  EXPECT_EQ(tiles(), 3u) << "the old tiles close first";
  EXPECT_FALSE(generating());
  // The bar closes in (3 - 1) x 0.1 + 0.3 = 0.5 s.
  run(0.4);
  EXPECT_FALSE(generating());
  run(0.15);
  EXPECT_TRUE(generating());
  EXPECT_EQ(tiles(), 4u);
  EXPECT_TRUE(GameManager::IsPlaying);
}

TEST_F(SessionTest, TheLastWordWinsAfterOnePointThreeSeconds) {
  build();
  PrefsManager::SetLevel(0);
  session->newGame();
  session->sectionCompleted();
  session->sectionCompleted();
  // Long enough for the delayed steps of the first two words to finish, so that the log below
  // holds nothing but what the third word causes.
  run(2);
  log.clear();
  bool checked = false;
  session->onGameWin += [&] {
    checked = true;
    EXPECT_EQ(PrefsManager::GetLevel(), 1) << "the level is stored before the event";
    EXPECT_FALSE(GameManager::IsPlaying);
    EXPECT_TRUE(winScreen->activeSelf());
    EXPECT_EQ(ui->levelText->text, "1");
  };
  // The third word of three takes another path than the earlier ones: its chime plays inside the
  // call instead of 0.5 s later, and no next word is built. The runs of 1.25 and 0.1 s bracket the
  // win at 1.3 s.
  session->sectionCompleted();
  EXPECT_FALSE(generating());
  EXPECT_EQ(log, (Strings{"sound CorrectWord"})) << "the success sound plays at once";
  run(1.25);
  EXPECT_FALSE(winScreen->activeSelf());
  run(0.1);
  EXPECT_TRUE(checked);
  // The win has its own sound, after the word's chime.
  EXPECT_EQ(log, (Strings{"sound CorrectWord", "level 1", "sound Win", "onGameWin"}));
}

// The event is raised inside gameOver(), with play stopped and the bar already empty, while the
// screen follows between 1.25 and 1.35 s later. The log shows the order: the first of the four
// bursts sounds before the event, the other three after it.
TEST_F(SessionTest, GameOverClearsAtOnceAndOpensItsScreenLater) {
  build();
  session->newGame();
  // The four opening balloons are up by 0.6 s; the first timed one comes at 1.8 s.
  run(0.7);
  ASSERT_EQ(BalloonGenerator::BalloonList.size(), 4u);
  log.clear();
  bool checked = false;
  session->onGameOver += [&] {
    checked = true;
    EXPECT_FALSE(GameManager::IsPlaying);
    EXPECT_EQ(tiles(), 0u) << "the word bar is emptied";
    EXPECT_FALSE(generating());
    EXPECT_FALSE(gameOverNormal->activeSelf()) << "the screen comes later";
  };
  session->gameOver();
  EXPECT_TRUE(checked);
  run(1.25);
  EXPECT_FALSE(gameOverNormal->activeSelf());
  run(0.1);
  EXPECT_TRUE(gameOverNormal->activeSelf());
  EXPECT_EQ(ui->balloonSplash->lastState(), "BalloonSplash");
  // The loss has its own sound; the bursts sound one by one, the first at once.
  EXPECT_EQ(log, (Strings{"sound GameOver", "sound BalloonPop", "onGameOver", "sound BalloonPop",
                          "sound BalloonPop", "sound BalloonPop"}));
  // Every balloon has burst by now (0.1 s apart).
  for (const auto& b : BalloonGenerator::BalloonList) {
    // An entry whose balloon is gone counts as burst. The time is now 0.7 + 1.35 = 2.05 s, past
    // the 1.8 s of the first timed balloon, so one spawned after the loss would be caught here as
    // still enabled.
    if (b) {
      EXPECT_FALSE(b->enabled()) << b->gameObject().name << " still up";
    }
  }
}

// Unlike newGame(), resume() keeps the same plan object, so the word already found still counts
// and play goes on with the four-letter word and its tree. The board starts over, though: the
// balloons are gone, the thorn is back at -400, and the bar that the loss emptied has its four
// tiles again when the event is raised.
TEST_F(SessionTest, ResumeKeepsThePlanAndStartsTheWordAgain) {
  build();
  session->newGame();
  session->sectionCompleted();
  run(1.2);
  ASSERT_EQ(tiles(), 4u);
  auto* plan = GameManager::Game.get();
  session->gameOver();
  // Moved by hand so that the return to -400 is visible; the run after it outlasts the delay of
  // the game over screen, which resume() then has to close.
  thorn->thornTransform->setLocalPosition({0, -250, 0});
  run(1.5);
  ASSERT_TRUE(gameOverNormal->activeSelf());
  log.clear();
  bool checked = false;
  session->onResume += [&] {
    checked = true;
    EXPECT_TRUE(GameManager::IsPlaying);
    EXPECT_FALSE(gameOverNormal->activeSelf());
    EXPECT_FALSE(winScreen->activeSelf());
    EXPECT_TRUE(generating());
    EXPECT_EQ(tiles(), 4u) << "the current word again, from an empty bar";
    EXPECT_FLOAT_EQ(thornY(), -400);
    EXPECT_TRUE(BalloonGenerator::BalloonList.empty());
  };
  session->resume();
  EXPECT_TRUE(checked);
  EXPECT_EQ(GameManager::Game.get(), plan);
  EXPECT_EQ(GameManager::Game->foundWords, 1);
  EXPECT_EQ(GameManager::Game->wordLength, 4);
  EXPECT_EQ(LanguageController::CurrentNode.tree, &sceneTrees().at(4));
  EXPECT_FALSE(ui->resumeStatus) << "the try-again offer is used up";
  EXPECT_EQ(log, (Strings{"onResume"}));
}

TEST_F(SessionTest, EndlessWordsNeverWin) {
  GameConfig::Mode = GameType::Endless;
  build();
  // The session's wake set the mode from remote configuration.
  GameConfig::Mode = GameType::Endless;
  session->newGame();
  // Eight words go well past the three that win a normal level. The 1.2 s between them covers the
  // 0.5 s wait and the closing of a bar of up to five tiles, (5 - 1) x 0.1 + 0.3 = 0.7 s.
  for (int i = 0; i < 8; ++i) {
    session->sectionCompleted();
    run(1.2);
  }
  // A win comes 1.3 s after its word, so the test waits longer than that before it concludes that
  // none was scheduled.
  run(2);
  EXPECT_TRUE(GameManager::IsPlaying);
  EXPECT_EQ(PrefsManager::GetLevel(), 0);
  EXPECT_EQ(GameManager::Game->foundWords, 8);
  EXPECT_EQ(std::count(log.begin(), log.end(), "onGameWin"), 0);
}

}  // namespace
}  // namespace game_test
