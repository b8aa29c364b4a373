// The bot in whole headless games: its mistakes are the ones its profile asks for and are
// put right, a balloon that has not started is never pressed, and presses that go
// nowhere do not stop it.
#include "players/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_runner.h"
#include "engine/loop/engine.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/touch_controller.h"
#include "session/game_manager.h"
#include "players/field_view.h"
#include "tests/app/app_fixture.h"
#include "ui/click_listener.h"

namespace {

using letterloft::Autoplay;
using letterloft::HeadlessSession;
using letterloft::PlayerProfile;

using app_test::freshDir;
using app_test::headlessOptions;

PlayerProfile quickExpert() { return *letterloft::findPlayerProfile("expert"); }

}  // namespace

TEST(AutoplayTest, MistakesAreThoseOfTheProfileAndSlipsAreTakenBack) {
  struct Case {
    const char* what;
    float slip, wrongWord;
  };
  const Case cases[] = {{"half the letters slip first", 0.5f, 0}, {"every word ends wrong", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerProfile p = quickExpert();
    p.slipRate = c.slip;
    p.wrongWordRate = c.wrongWord;
    auto o = headlessOptions(5, 150);
    o.autoplay = true;
    std::ostringstream err;
    HeadlessSession s(o, {}, freshDir(c.what), err, p);
    ASSERT_TRUE(s.ok()) << err.str();
    while (s.frame()) {
    }
    const Autoplay::Stats& st = s.bot()->stats();
    if (c.slip > 0) {
      EXPECT_GE(st.slips, 5);
      // Each slip is taken back; only the run's end may cut the last one short.
      EXPECT_GE(st.removals, st.slips - 1);
      EXPECT_GE(st.words, 3);
      EXPECT_EQ(st.wrongWords, 0);
    } else {
      EXPECT_EQ(st.slips, 0);
      // A right last letter only when every balloon in reach would make a word.
      EXPECT_GE(st.wrongWords, 3);
      EXPECT_LT(st.words, st.wrongWords);
    }
  }
}

// A balloon spawned this frame still has its template's full size until it starts and
// shrinks to 0 to grow in: a press on it then misses.
TEST(AutoplayTest, ABalloonIsUsableOnlyOnceStartedAndGrownIn) {
  std::ostringstream err;
  HeadlessSession s(headlessOptions(3, 60), {}, freshDir("run"), err);
  ASSERT_TRUE(s.ok()) << err.str();
  engine::Engine& e = s.engine();
  while (e.activeScene() != "Game") s.frame();
  letterloft::ClickListener::Instance->onPlayClicked();
  for (int i = 0; i < 30; ++i) s.frame();
  letterloft::Balloon* b = letterloft::BalloonGenerator::Instance->spawnBalloon()
                               .gameObject()
                               .getComponent<letterloft::Balloon>();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->started());
  EXPECT_FALSE(letterloft::FieldView::usableLetter(*b, e)) << "not started yet";
  s.frame();
  EXPECT_TRUE(b->started());
  EXPECT_FALSE(letterloft::FieldView::usableLetter(*b, e)) << "still growing in";
  bool usable = false;
  for (int i = 0; i < 120 && !usable; ++i) {
    s.frame();
    usable = letterloft::FieldView::usableLetter(*b, e);
  }
  EXPECT_TRUE(usable);
}

// Presses swallowed on their way (as in the gap between words) leave the bot waiting for
// nothing: a second later, long before its next press was due, it reads the field again
// and goes on spelling.
TEST(AutoplayTest, PressesThatGoNowhereAreFollowedByAFreshLook) {
  std::ostringstream err;
  HeadlessSession s(headlessOptions(9, 150), {}, freshDir("run"), err);
  ASSERT_TRUE(s.ok()) << err.str();
  engine::Engine& e = s.engine();
  PlayerProfile slow = quickExpert();
  slow.findBase = 3;  // every press a 3 s search
  slow.lapseRate = 0;
  Autoplay bot(slow);
  int swallowed = 0;
  for (;;) {
    const int before = bot.stats().presses;
    bot.beforeFrame(e, e.clock().now() + e.config().frameStep, e.frameCount() + 1);
    const bool swallow =
        letterloft::GameManager::IsPlaying && bot.stats().presses != before && swallowed < 6;
    // Balloons take no press while touch is off; the bot only reads it before the frame.
    if (swallow) {
      ++swallowed;
      letterloft::TouchController::TouchEnabled = false;
    }
    if (!s.frame()) break;
    if (swallow) letterloft::TouchController::TouchEnabled = true;
  }
  EXPECT_EQ(swallowed, 6);
  EXPECT_EQ(bot.stats().replans, 6);
  EXPECT_GE(bot.stats().words, 3);
}
