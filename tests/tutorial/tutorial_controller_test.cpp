// The tutorials: the first launch plays the write tutorial by itself, later launches wait
// at the start screen; the first game grows only the sample word; the hand leaves at the
// found word, as does the panel, after pointing at each of its letters in turn; a letter
// out of turn is refused and costs nothing; the progress-bar and thorn panels ignore
// taps for 2 s; each tutorial is shown once and each subscription is used once.
#include "tutorial/tutorial_controller.h"

#include <gtest/gtest.h>

#include "game/game_config.h"
#include "services/simulated/simulated_remote_config.h"
#include "tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

using Notices = std::vector<std::string>;

// Seconds from the first new game until all three sample balloons are up: the write
// tutorial opens after 0.5 s, the last letter follows 1.4 s later and the panel has
// popped in 1.5 s after it opened.
constexpr double kSampleUp = 2.2;
// A found word's next word: 0.5 s, then the old tiles close and generation restarts.
constexpr double kNextWord = 1.5;

TEST_F(TutorialTest, OnlyTheFirstLaunchSkipsTheStartScreenAndStartsTheGameByItself) {
  launch();
  EXPECT_FALSE(startScreen->activeSelf()) << "closed as the scene starts";
  EXPECT_FALSE(GameManager::IsPlaying);
  engine().frame();
  EXPECT_TRUE(GameManager::IsPlaying) << "play pressed on the next frame";
  run(1.0);  // the write tutorial opens

  relaunch();
  run(1.0);
  EXPECT_TRUE(startScreen->activeSelf());
  EXPECT_FALSE(GameManager::IsPlaying) << "later launches wait for the play button";
}

TEST_F(TutorialTest, TheFirstGameGrowsOnlyTheSampleWordUntilItIsFound) {
  launch();
  run(kSampleUp);
  EXPECT_EQ(fieldLetters(), U"AŞK");
  EXPECT_TRUE(FlagShip::GetFlag(FlagShip::TutorialWrite)) << "set when the tutorial opens";
  EXPECT_EQ(notices, (Notices{"tutorial_1 opened"}));
  run(10);  // five spawn waits of normal play
  EXPECT_EQ(fieldLetters(), U"AŞK") << "no other balloon rises";

  pop(U"AŞK");
  run(kNextWord);
  EXPECT_EQ(GameManager::Game->foundWords, 1);
  run(4);
  EXPECT_GT(BalloonGenerator::BalloonList.size(), 0u) << "the next word grows balloons again";
}

TEST_F(TutorialTest, TheHandPointsAtEachLetterInTurnAndLeavesWithThePanelAtTheFoundWord) {
  launch();
  run(kSampleUp);
  TutorialController& t = tutorials();
  ASSERT_NE(t.hand(), nullptr);
  ASSERT_NE(t.currentTutorial(), nullptr);
  const engine::Ref<engine::GameObject> hand(t.hand()), panel(t.currentTutorial());
  EXPECT_EQ(panel->parentObject(), holder);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1) << "popped in after 1 s, over 0.5 s";
  const auto expectOn = [&](char32_t c) {
    Balloon* b = balloon(c);
    ASSERT_NE(b, nullptr);
    const engine::Vec3 at = b->transform().position();
    const engine::Vec3 h = hand->transform().position();
    EXPECT_NEAR(h.x, at.x, 1e-4);
    EXPECT_NEAR(h.y, at.y, 1e-4) << "the hand follows the rising balloon";
    EXPECT_NEAR(h.z, at.z - TutorialController::HandLift, 1e-4);
  };
  expectOn(U'A');
  pop(U"A");
  run(0.1);
  EXPECT_EQ(t.hand(), hand.get()) << "the hand stays after the first pop";
  expectOn(U'Ş');
  pop(U"Ş");
  run(0.1);
  expectOn(U'K');
  EXPECT_TRUE(panel) << "the panel stays until a word is found";
  EXPECT_EQ(t.currentTutorial(), panel.get());

  pop(U"K");
  EXPECT_EQ(t.hand(), nullptr);
  EXPECT_EQ(t.currentTutorial(), nullptr);
  run(0.6);
  EXPECT_FALSE(hand) << "faded out, then gone";
  EXPECT_FALSE(panel);
  EXPECT_EQ(notices, (Notices{"tutorial_1 opened", "tutorial_1 closed", "tutorial_2 opened"}))
      << "the progress-bar tutorial follows 0.55 s after the word";
}

TEST_F(TutorialTest, APanelClosesAtATapOnlyFromTwoSecondsAfterItOpened) {
  struct Case {
    const char* name;
    void (*open)(WordController&);
    const char* key;
  };
  const Case cases[] = {
      // The remove-letter button of a game in play.
      {"thorn",
       [](WordController& w) {
         GameManager::Instance->newGame();
         w.removeLetter();
       },
       "tutorial_3"},
      {"progress bar", [](WordController& w) { w.onWordFound(U"KAŞ"); }, "tutorial_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices.clear();
    launchSeen();
    c.open(*word);
    runUntilPanel();
    TutorialController& t = tutorials();
    const engine::Ref<engine::GameObject> panel(t.currentTutorial()), hand(t.hand());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(hand);
    EXPECT_EQ(notices, (Notices{std::string(c.key) + " opened"}));
    EXPECT_TRUE(FlagShip::GetFlag(c.key));
    tap();
    run(1.8);
    tap();
    EXPECT_FALSE(TutorialController::waitingForTap());
    EXPECT_EQ(t.currentTutorial(), panel.get()) << "taps within 2 s are ignored";
    run(0.2);
    EXPECT_TRUE(TutorialController::waitingForTap());
    tap();
    EXPECT_FALSE(TutorialController::waitingForTap());
    EXPECT_EQ(t.currentTutorial(), nullptr);
    run(0.6);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(hand);
    EXPECT_EQ(notices.back(), std::string(c.key) + " closed");
  }
}

TEST_F(TutorialTest, TheHandsPointAtTheProgressBarAndAtTheRisenThorn) {
  launchSeen();
  thornMarker->transform().setPosition({0.5f, -6, 0});
  word->onWordNotFound();
  TutorialController& t = tutorials();
  ASSERT_NE(t.hand(), nullptr);
  EXPECT_EQ(t.hand()->parentObject(), holder);
  EXPECT_NEAR(t.hand()->transform().position().y, -6, 1e-4);
  tap();
  run(2.5);
  tap();
  word->onWordFound(U"KAŞ");
  run(0.6);
  ASSERT_NE(t.hand(), nullptr);
  EXPECT_EQ(t.hand()->parentObject(), overlay);
  EXPECT_NEAR(t.hand()->transform().position().y, 9, 1e-4);
}

TEST_F(TutorialTest, TheProgressBarTutorialNeverShowsInTheEndlessMode) {
  SimulatedRemoteConfig::setActiveValue("game_mode", "endless");
  launchSeen();
  ASSERT_EQ(GameConfig::Mode, GameType::Endless);
  word->onWordFound(U"KAŞ");
  run(1);
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(FlagShip::GetFlag(FlagShip::TutorialProgressBar));
  word->onWordNotFound();
  EXPECT_EQ(notices, (Notices{"tutorial_3 opened"})) << "the thorn tutorial shows in both modes";
}

TEST_F(TutorialTest, AGameQuitDuringTheWriteTutorialDoesNotShowItAgain) {
  launch();
  run(kSampleUp);
  ASSERT_EQ(notices, (Notices{"tutorial_1 opened"}));
  relaunch();  // the player left and comes back
  run(3);
  EXPECT_TRUE(startScreen->activeSelf());
  EXPECT_EQ(tutorials().currentTutorial(), nullptr);
  EXPECT_EQ(notices.size(), 1u);
  ClickListener::Instance->onPlayClicked();
  run(1);
  EXPECT_EQ(BalloonGenerator::BalloonList.size(), 4u) << "a normal opening of four balloons";
  EXPECT_EQ(tutorials().currentTutorial(), nullptr);
}

TEST_F(TutorialTest, EachTutorialShowsOnceAndEachHandlerIsUsedOnce) {
  launch();
  GameManager& session = *GameManager::Instance;
  const std::size_t newGameSubscribers = session.onNewGame.size();
  run(kSampleUp);
  EXPECT_EQ(session.onNewGame.size(), newGameSubscribers - 1) << "handleNewGame dropped";
  const std::size_t pops = Balloon::OnBalloonPop.size();
  const std::size_t found = word->onWordFound.size();
  pop(U"AŞ");
  EXPECT_EQ(Balloon::OnBalloonPop.size(), pops) << "the hand guides on to the last letter";
  pop(U"K");
  EXPECT_EQ(Balloon::OnBalloonPop.size(), pops - 1) << "stopStalking dropped";
  EXPECT_EQ(word->onWordFound.size(), found - 2) << "closeTutorial and handleWordFound dropped";
  run(kNextWord + 2);
  tap();
  const std::size_t wrong = word->onWordNotFound.size(), removed = word->onLetterRemoved.size();
  word->removeLetter();
  EXPECT_EQ(word->onWordNotFound.size(), wrong - 1);
  EXPECT_EQ(word->onLetterRemoved.size(), removed - 1) << "handleThornRaise dropped from both";
  run(2.5);
  tap();

  // A later game and a later launch show nothing more.
  word->onWordNotFound();
  word->onWordFound(U"KAŞ");
  run(1);
  relaunch();
  ClickListener::Instance->onPlayClicked();
  run(1);
  word->removeLetter();
  word->onWordFound(U"KAŞ");
  run(1);
  EXPECT_EQ(notices, (Notices{"tutorial_1 opened", "tutorial_1 closed", "tutorial_2 opened",
                              "tutorial_2 closed", "tutorial_3 opened", "tutorial_3 closed"}));
}

TEST_F(TutorialTest, ATutorialOpeningOverAnotherSendsTheOtherAway) {
  launchSeen();
  word->onWordFound(U"KAŞ");
  run(TutorialController::ProgressDelay + 0.05);
  const engine::Ref<engine::GameObject> progress(tutorials().currentTutorial());
  run(1.0);
  word->onWordNotFound();
  EXPECT_EQ(notices, (Notices{"tutorial_2 opened", "tutorial_2 closed", "tutorial_3 opened"}));
  run(1.5);
  EXPECT_FALSE(progress);
  EXPECT_FALSE(TutorialController::waitingForTap()) << "the thorn panel's own 2 s count";
  run(0.6);
  EXPECT_TRUE(TutorialController::waitingForTap());
}

// A press on a sample letter out of turn is refused: the balloon stays (it only nudges),
// nothing is judged, the thorn stays where it is and the hand keeps pointing at the letter
// that comes next; in order, the word is found as usual.
TEST_F(TutorialTest, ASampleLetterOutOfTurnIsRefusedAndCostsNothing) {
  launch();
  run(kSampleUp);
  const engine::Ref<engine::GameObject> hand(tutorials().hand());
  const engine::Transform& spikes = engine::findObject("Spikes")->transform();
  const float thornAt = spikes.position().y;
  const float spawnAt = BalloonGenerator::Instance->startPositionY;
  std::vector<std::string> refused;
  WordController::onRefused += [&](const std::string& target) { refused.push_back(target); };
  int judged = 0;
  word->onWordNotFound += [&] { ++judged; };
  for (const char32_t* out : {U"Ş", U"K"}) {
    Balloon* b = balloon(*out);
    ASSERT_NE(b, nullptr);
    const engine::Ref<Balloon> ref(b);
    b->Pop();
    run(0.1);
    EXPECT_TRUE(ref && ref->enabled()) << "not popped";
    EXPECT_TRUE(b->nudging());
  }
  EXPECT_EQ(refused.size(), 2u);
  EXPECT_TRUE(WordController::GeneratedWord.empty());
  EXPECT_EQ(tutorials().hand(), hand.get());
  pop(U"A");
  Balloon* k = balloon(U'K');
  k->Pop();
  EXPECT_EQ(refused.size(), 3u) << "K before Ş";
  pop(U"ŞK");
  run(2);
  EXPECT_EQ(judged, 0);
  EXPECT_FLOAT_EQ(spikes.position().y, thornAt) << "no thorn";
  EXPECT_FLOAT_EQ(BalloonGenerator::Instance->startPositionY, spawnAt);
  EXPECT_EQ(notices, (Notices{"tutorial_1 opened", "tutorial_1 closed", "tutorial_2 opened"}));
}

// A letter taken back in the first game uses up a sample balloon that does not come again:
// the hand leaves and generation starts again, so the game is not stuck with an empty field.
TEST_F(TutorialTest, ALetterTakenBackInTheFirstGameLetsBalloonsComeAgain) {
  launch();
  run(kSampleUp);
  const engine::Ref<engine::GameObject> hand(tutorials().hand());
  pop(U"A");
  run(0.6);
  word->removeLetter();
  EXPECT_FALSE(hand && hand->activeSelf() && tutorials().hand() == hand.get()) << "the hand left";
  EXPECT_FALSE(TutorialController::RefusesLetter(U'K')) << "the guide has ended";
  run(4);
  EXPECT_FALSE(hand);
  EXPECT_FALSE(fieldLetters().empty());
}

}  // namespace
}  // namespace tutorial_test
