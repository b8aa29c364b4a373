// Every screen has a way on: a rewarded video that fails to play leaves the game-over
// screen with its plain restart (and the back key restarts too), and the first-play
// tutorial's sample word fills the bar it is given at any stored level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app_fixture.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_events.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "game/flag_ship.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "players/pointer_driver.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "tutorial/tutorial_controller.h"
#include "word/word_controller.h"

namespace {

using letterloft::GameManager;
using letterloft::PointerDriver;

// Runs frames until the game scene has started.
void intoTheGame(letterloft::HeadlessSession& s) {
  while (s.engine().activeScene() != "Game") s.frame();
  s.frame();
}

void pressBack(letterloft::HeadlessSession& s) {
  s.engine().injectInput(engine::RawInput{engine::RawInputKind::Back, {}, 0});
  s.frame();
}

// World y above which a rising balloon has left the bottom band.
constexpr float kUpInTheField = -3;

bool shown(const char* name) { return PointerDriver::findActive(name) != nullptr; }

// After a failed play the screen shows the plain restart, which works, as the back key
// does; every press of try-again before the fix gave a reload and no callback.
class FailedRewardedPlayTest : public ::testing::TestWithParam<bool> {};

TEST_P(FailedRewardedPlayTest, TheGameOverScreenOffersThePlainRestart) {
  const bool useBackKey = GetParam();
  letterloft::Options o = app_test::headlessOptions(3, 1000);
  o.ads.fail = {"rewarded-play"};
  std::ostringstream err;
  letterloft::HeadlessSession s(o, {}, app_test::freshDir() / "data", err);
  ASSERT_TRUE(s.ok()) << err.str();
  intoTheGame(s);
  app_test::press(s, "PlayButton");
  GameManager::Instance->gameOver();
  app_test::runFor(s, 1.5);  // the screen opens 1.3 s after the loss
  ASSERT_TRUE(shown("TryAgainButton")) << "a video is loaded";
  EXPECT_FALSE(shown("RestartButton"));

  app_test::press(s, "TryAgainButton");
  EXPECT_EQ(letterloft::SimulatedAdSdk::showing(), letterloft::AdShowing::None);
  EXPECT_TRUE(shown("RestartButton")) << "the failure leaves the plain restart";
  EXPECT_FALSE(shown("TryAgainButton"));
  app_test::runFor(s, 2);  // a new video loads meanwhile; the screen stays as it is
  ASSERT_TRUE(shown("RestartButton"));
  EXPECT_FALSE(GameManager::IsPlaying);

  const int level = letterloft::PrefsManager::GetLevel();
  if (useBackKey)
    pressBack(s);
  else
    app_test::press(s, "RestartButton");
  EXPECT_TRUE(GameManager::IsPlaying) << "a new game";
  EXPECT_FALSE(shown("GameOverNormal"));
  EXPECT_EQ(letterloft::PrefsManager::GetLevel(), level);
  EXPECT_EQ(GameManager::Game->foundWords, 0);

  // In play the back key is no longer the screen's.
  pressBack(s);
  EXPECT_TRUE(GameManager::IsPlaying);
  EXPECT_EQ(letterloft::PrefsManager::GetLevel(), level);
}

INSTANTIATE_TEST_SUITE_P(Screens, FailedRewardedPlayTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BackKey" : "RestartButton"; });

// A fresh data folder whose stored level is set (or a returning player's whose tutorial
// flag is gone): the first game opens the write tutorial; its sample word must fill the
// bar and, once spelled, the game goes on with the level's next word.
class TutorialAtLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(TutorialAtLevelTest, TheSampleWordFillsTheBarAndTheGameGoesOn) {
  letterloft::Options o;
  o.headless = true;
  o.seed = 5;
  o.duration = 1000;
  o.prefs.push_back({"level", GetParam()});
  std::ostringstream err;
  letterloft::HeadlessSession s(o, {}, app_test::freshDir() / "data", err);
  ASSERT_TRUE(s.ok()) << err.str();
  intoTheGame(s);
  app_test::runFor(s, 1.0);  // the tutorial opens 0.5 s after the first game starts
  ASSERT_TRUE(GameManager::IsPlaying) << "the first game starts by itself";
  ASSERT_TRUE(letterloft::FlagShip::GetFlag(letterloft::FlagShip::TutorialWrite));
  const std::u32string sample = letterloft::TutorialController::SampleWord();
  EXPECT_EQ(GameManager::Game->wordLength, static_cast<int>(sample.size()));
  ASSERT_EQ(letterloft::WordController::Instance->letters().size(), sample.size())
      << "the bar has a tile for every balloon of the sample";

  int found = 0;
  letterloft::WordController::Instance->onWordFound += [&](const std::u32string&) { ++found; };
  for (char32_t c : sample) {
    letterloft::Balloon* b = nullptr;
    for (int i = 0; i < 60 * 10 && !b; ++i) {
      b = PointerDriver::balloonWithLetter(c);
      // Up in the field (a balloon grows in at the bottom) where a press reaches it.
      if (b && (b->transform().position().y < kUpInTheField ||
                !PointerDriver::reachable(s.engine(), b->gameObject())))
        b = nullptr;
      if (!b) s.frame();
    }
    ASSERT_NE(b, nullptr) << "the sample's balloon rises where a press reaches it";
    PointerDriver::pressObject(s.engine(), b->gameObject());
    s.frame();
  }
  EXPECT_EQ(found, 1);
  app_test::runFor(s, 3);
  EXPECT_TRUE(GameManager::IsPlaying);
  EXPECT_EQ(GameManager::Game->foundWords, 1);
  EXPECT_EQ(letterloft::WordController::Instance->letters().size(),
            static_cast<std::size_t>(GameManager::Game->wordLengthArray[1]))
      << "the level's second word";
  EXPECT_FALSE(letterloft::BalloonGenerator::BalloonList.empty()) << "balloons come again";
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialAtLevelTest, ::testing::Values(0, 29, 30, 110),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
