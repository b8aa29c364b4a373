// How the game answers the hand, in the "Game" scene as a player meets it: a press the word
// bar refuses is heard and traced and changes nothing of the game; the pause stops
// everything that moves in a game and lets it go on where it stopped; its switches are
// stored and hold after a restart; the back key in play opens the pause instead of
// quitting.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/loop/time.h"
#include "engine/core/utf8.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "session/game_manager.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "players/pointer_driver.h"
#include "tutorial/tutorial_controller.h"
#include "ui/pause_controller.h"
#include "word/word_controller.h"

namespace {

using letterloft::Balloon;
using letterloft::BalloonGenerator;
using letterloft::PauseController;
using letterloft::PointerDriver;
using letterloft::WordController;

constexpr double kFrame = 1.0 / 60;

// A returning player's game in play, 3 s after the play button (the progress-bar and
// thorn tutorials seen too, unless `tutorials`).
class FeelTest : public ::testing::Test {
 protected:
  void start(const std::filesystem::path& dir, const std::string& leaf = "run",
             bool tutorials = false) {
    auto o = app_test::headlessOptions(5, 1000);
    if (!tutorials)
      for (const char* flag : {"one_shottutorial_2", "one_shottutorial_3"})
        o.prefs.push_back({flag, 1});
    o.trace = (dir / (leaf + ".jsonl")).string();
    _tracePath = *o.trace;
    _session.emplace(o, letterloft::Script{}, dir / "data", _err);
    ASSERT_TRUE(_session->ok()) << _err.str();
    while (engine().activeScene() != "Game") _session->frame();
    _session->frame();
    press("PlayButton");
    runFor(3);
  }
  // Ends the run; its trace.
  std::string finish() {
    EXPECT_EQ(_session->finish(), 0) << _err.str();
    _session.reset();
    return app_test::readFile(_tracePath);
  }
  engine::Engine& engine() { return _session->engine(); }
  void runFor(double seconds) { app_test::runFor(*_session, seconds); }
  void press(const char* name) { app_test::press(*_session, name); }
  void pressBalloon(const Balloon& b) {
    PointerDriver::pressObject(engine(), b.gameObject());
    _session->frame();
  }
  // The pressable letter balloons, earliest first.
  static std::vector<Balloon*> letters() {
    std::vector<Balloon*> out;
    for (const auto& r : BalloonGenerator::BalloonList)
      if (Balloon* b = r.get(); b && PointerDriver::pressable(*b)) out.push_back(b);
    return out;
  }
  // Three pressable letters that do not make a word.
  static std::vector<Balloon*> nonWord() {
    const auto all = letters();
    for (std::size_t i = 0; i + 2 < all.size(); ++i) {
      std::u32string w{all[i]->letter->letter, all[i + 1]->letter->letter,
                       all[i + 2]->letter->letter};
      if (!letterloft::LanguageController::isWord(w)) return {all[i], all[i + 1], all[i + 2]};
    }
    return {};
  }
  // Everything of the game a press could move: each balloon's place and state, the word,
  // the thorn, the plan, the clocks.
  static std::string state() {
    std::string out;
    char buf[160];
    for (const auto& r : BalloonGenerator::BalloonList) {
      const Balloon* b = r.get();
      if (!b) continue;
      const engine::Vec3 p = b->transform().position();
      std::snprintf(buf, sizeof buf, "%s %.4f %.4f %d|", b->gameObject().name.c_str(), p.x, p.y,
                    b->enabled() ? 1 : 0);
      out += buf;
    }
    std::snprintf(buf, sizeof buf, "word %s %d thorn %.4f found %d scale %.2f",
                  engine::EncodeUtf8(WordController::GeneratedWord).c_str(),
                  WordController::LetterIndex, BalloonGenerator::Instance->startPositionY,
                  letterloft::GameManager::Game->foundWords, engine::Time::timeScale());
    return out + buf;
  }
  // The trace without what a refused press adds: its input, its refusal and its tick.
  static std::string withoutRefusal(const std::string& trace) {
    std::string out;
    for (const std::string& l : app_test::lines(trace))
      if (l.find("\"kind\":\"input\"") == std::string::npos &&
          l.find("\"kind\":\"refused\"") == std::string::npos &&
          l.find("\"name\":\"Refused\"") == std::string::npos)
        out += l + "\n";
    return out;
  }

  std::ostringstream _err;
  std::optional<letterloft::HeadlessSession> _session;
  std::string _tracePath;
};

struct RefusalCase {
  const char* name;
  // Brings the bar to a moment in which it takes no letter.
  std::function<void(FeelTest&)> setUp;
};

class RefusedPressTest : public FeelTest, public ::testing::WithParamInterface<RefusalCase> {
 public:
  void popNonWord() {
    const auto word = nonWord();
    ASSERT_EQ(word.size(), 3u);
    for (Balloon* b : word) pressBalloon(*b);
  }
};

// The same seeded game twice, the second with a press on a balloon while the bar refuses
// it: the press is traced with its balloon and ticks, the balloon nudges, and afterwards
// every balloon, the word, the thorn and the rest of the trace are as in the game without it.
TEST_P(RefusedPressTest, IsHeardAndTracedAndMovesNothingOfTheGame) {
  const auto dir = app_test::freshDir();
  std::vector<std::string> states[2];
  std::string traces[2];
  std::string refusedName;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    start(dir / ("run" + std::to_string(run)));
    GetParam().setUp(*this);
    ASSERT_FALSE(WordController::TakesLetter());
    if (run == 1) {
      const auto all = letters();
      ASSERT_FALSE(all.empty());
      Balloon& b = *all.back();
      refusedName = b.gameObject().name;
      pressBalloon(b);
      EXPECT_TRUE(b.enabled()) << "not popped";
      EXPECT_TRUE(b.nudging());
    } else {
      _session->frame();
    }
    for (double t = 0; t < 2; t += 0.25) {
      runFor(0.25);
      states[run].push_back(state());
    }
    const std::string trace = finish();
    if (run == 1) {
      EXPECT_EQ(app_test::count(trace, "\"kind\":\"refused\",\"target\":\"" + refusedName + "\""),
                1u);
      EXPECT_EQ(app_test::count(trace,
                                "\"kind\":\"sound\",\"name\":\"Refused\",\"clip\":\"refused.wav\""),
                1u);
    }
    traces[run] = withoutRefusal(trace);
  }
  EXPECT_EQ(states[0], states[1]);
  const auto a = app_test::lines(traces[0]), b = app_test::lines(traces[1]);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RefusedPressTest,
    ::testing::Values(
        RefusalCase{"AfterACompletedWord", [](FeelTest&) { WordController::Instance->skipWord(); }},
        RefusalCase{"DuringAWrongWordsClear",
                    [](FeelTest& t) { static_cast<RefusedPressTest&>(t).popNonWord(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// While paused nothing moves: no balloon, no spawn, no step of the game (a wrong word's
// clear, due 0.5 s after it, waits), the time scale is 0 and presses do not reach the
// field. Resumed, the game goes on where it stopped, the clear and the spawns included.
TEST_F(FeelTest, ThePauseStopsTheGameAndTheGameGoesOnWhereItStopped) {
  start(app_test::freshDir());
  const auto word = nonWord();
  ASSERT_EQ(word.size(), 3u);
  for (Balloon* b : word) pressBalloon(*b);
  press("PauseButton");
  ASSERT_TRUE(PauseController::Paused());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(kit::Moves::held());
  const std::string before = state();
  const int spawned = BalloonGenerator::Instance->balloonCounter;
  runFor(5);
  EXPECT_EQ(state(), before);
  EXPECT_EQ(BalloonGenerator::Instance->balloonCounter, spawned);
  EXPECT_EQ(WordController::GeneratedWord.size(), 3u) << "the wrong word's clear waits";
  // The screen's shade takes a press aimed at a balloon.
  const auto field = letters();
  ASSERT_FALSE(field.empty());
  EXPECT_NE(engine().input().hitTest(PointerDriver::screenPosition(field.front()->gameObject())),
            &field.front()->gameObject());

  press("ResumeButton");
  EXPECT_FALSE(PauseController::Paused());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(kit::Moves::held());
  runFor(0.6);
  EXPECT_TRUE(WordController::GeneratedWord.empty())
      << "cleared 0.5 s after the word, paused time not counted";
  runFor(4);
  EXPECT_GT(BalloonGenerator::Instance->balloonCounter, spawned);
  const std::string trace = finish();
  EXPECT_EQ(app_test::count(trace, "\"kind\":\"pause\",\"op\":\"opened\""), 1u);
  EXPECT_EQ(app_test::count(trace, "\"kind\":\"pause\",\"op\":\"closed\""), 1u);
}

// The back key in play opens the pause and closes it again; the keyboard's P does the
// same; outside a game (the start screen) neither opens it. Quitting is the pause's button.
TEST_F(FeelTest, TheBackKeyAndPOpenThePauseInPlayAndItsQuitButtonEndsTheRun) {
  start(app_test::freshDir());
  for (auto kind : {engine::RawInputKind::Back, engine::RawInputKind::PauseKey}) {
    engine().injectInput({kind, {}, 0});
    _session->frame();
    EXPECT_TRUE(PauseController::Paused());
    EXPECT_TRUE(PauseController::TakesBackKey()) << "the back key does not quit";
    engine().injectInput({kind, {}, 0});
    _session->frame();
    EXPECT_FALSE(PauseController::Paused());
    EXPECT_FALSE(engine().quitRequested());
  }
  press("PauseButton");
  press("QuitButton");
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_FALSE(_session->frame()) << "the run is over";
}

// The thorn tutorial waits for a tap: the presses that open and close the pause are the
// pause screen's, and only the next tap closes the panel.
TEST_F(FeelTest, PressesOnThePauseScreenDoNotCloseATutorialPanel) {
  start(app_test::freshDir(), "run", true);
  const auto word = nonWord();
  ASSERT_EQ(word.size(), 3u);
  for (Balloon* b : word) pressBalloon(*b);
  runFor(letterloft::TutorialController::TapGuard + 0.2);
  ASSERT_TRUE(letterloft::TutorialController::waitingForTap());
  press("PauseButton");
  runFor(0.5);
  press("ResumeButton");
  runFor(0.2);
  EXPECT_TRUE(letterloft::TutorialController::waitingForTap());
  engine::GameObject* panel = letterloft::TutorialController::Instance->currentTutorial();
  ASSERT_NE(panel, nullptr);
  const auto spot = PointerDriver::emptySpot(engine());
  ASSERT_TRUE(spot);
  PointerDriver::pressAt(engine(), *spot);
  _session->frame();
  EXPECT_EQ(letterloft::TutorialController::Instance->currentTutorial(), nullptr);
  finish();
}

// Off on the pause screen: no effect sounds and no vibration from then on, and both stay
// off in the next run of the same install.
TEST_F(FeelTest, TheSwitchesAreStoredAndHoldAfterARestart) {
  const auto dir = app_test::freshDir();
  start(dir);
  press("PauseButton");
  auto label = [](const char* name) {
    engine::GameObject* o = PointerDriver::findActive(name);
    EXPECT_NE(o, nullptr) << name;
    for (auto& child : o->children())
      if (auto* t = child->getComponent<engine::Text>()) return t->text;
    return std::string();
  };
  EXPECT_EQ(label("SoundSwitch"), "Ses: Açık");
  EXPECT_EQ(label("VibrationSwitch"), "Titreşim: Açık");
  press("SoundSwitch");
  press("VibrationSwitch");
  EXPECT_EQ(label("SoundSwitch"), "Ses: Kapalı");
  EXPECT_EQ(label("VibrationSwitch"), "Titreşim: Kapalı");
  EXPECT_EQ(engine::Prefs::GetInt("sound", -1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("vibration", -1), 0);
  finish();

  start(dir, "again");
  const auto all = letters();
  ASSERT_FALSE(all.empty());
  pressBalloon(*all.front());
  runFor(0.5);
  press("PauseButton");
  EXPECT_EQ(label("SoundSwitch"), "Ses: Kapalı");
  EXPECT_EQ(label("VibrationSwitch"), "Titreşim: Kapalı");
  const std::string trace = finish();
  EXPECT_EQ(app_test::count(trace, "\"kind\":\"pop\""), 1u);
  EXPECT_EQ(app_test::count(trace, "\"kind\":\"sound\""), 0u);
  EXPECT_EQ(app_test::count(trace, "\"method\":\"Vibrate\""), 0u);
}

}  // namespace
