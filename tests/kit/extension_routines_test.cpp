// The ready-made timed routines: their clocks, their first and last steps.
#include <gtest/gtest.h>

#include "kit/extension_methods.h"
#include "kit_fixture.h"

using namespace engine;
using kit::ExtensionMethods;

namespace {

// Runs the ready-made routines on the fixture's Moves host and checks which clock each one follows
// and what it writes first and last. A test passes a routine to start, then steps the engine and
// reads the image, the text or the active flag; count supplies a callback that raises calls.
// Changing the time scale separates the routines on real time from those on scaled time.
class RoutinesTest : public kit_test::KitTest {
 protected:
  GameObject& ui = createRectObject("ui");
  Image& image = ui.addComponent<Image>();
  Text& text = ui.addComponent<Text>();
  int calls = 0;
  kit::NoParam count() {
    return [this] { ++calls; };
  }
  // Hosted on the fixture's host object, so hiding `ui` does not stop them.
  RoutineHandle start(Routine r) { return moves.startRoutine(std::move(r)); }
};

}  // namespace

TEST_F(RoutinesTest, SetActiveWithTimerCountsRealTime) {
  // With scaled time standing still, the object can only be hidden if the routine counts real
  // time.
  Time::setTimeScale(0);
  start(ExtensionMethods::SetActiveWithTimer(ui, false, 0.2f));
  engine.runFor(0.15);
  EXPECT_TRUE(ui.activeSelf());
  engine.runFor(0.1);
  EXPECT_FALSE(ui.activeSelf());
}

TEST_F(RoutinesTest, ExecuteWithTimerCountsScaledTime) {
  start(ExtensionMethods::executeWithTimer(count(), 0.2f));
  Time::setTimeScale(0.5f);
  // At half speed this is 0.15 s of game time, short of 0.2; the next 0.15 s brings it to 0.225.
  engine.runFor(0.3);
  EXPECT_EQ(calls, 0);
  engine.runFor(0.15);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, CountdownShowsEachValueDownToZeroThenCompletes) {
  start(ExtensionMethods::countdownTime(text, "0", 3, count()));
  // The first value is written inside the start call, before a frame has run.
  EXPECT_EQ(text.text, "3");
  std::vector<std::string> shown{text.text};
  // 200 frames are about 3.3 s, enough for the three one-second steps. Only changes are recorded,
  // so a skipped or repeated value would show in the list.
  for (int i = 0; i < 200; ++i) {
    engine.frame();
    if (text.text != shown.back()) shown.push_back(text.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(calls, 1);

  calls = 0;
  start(ExtensionMethods::countdownTime(text, "D2", 2, count()));
  // Stops just short of the 2 s total, so the last step and the callback are still to come.
  engine.runFor(1.95);
  EXPECT_EQ(text.text, "01");
  EXPECT_EQ(calls, 0);
  engine.runFor(0.1);
  EXPECT_EQ(text.text, "00");
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, ColourRoutineWithZeroTimeSetsTheTargetAtTheEndOfTheFrame) {
  image.color = Color::white;
  start(ExtensionMethods::colorOverTimeRoutine(image, Color::red, 0, count()));
  // Even with zero time the start call itself writes nothing; the colour arrives during the next
  // frame.
  EXPECT_EQ(image.color, Color::white);
  engine.frame();
  EXPECT_EQ(image.color, Color::red);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, ColourRoutineStartsOneFrameAlongAndEndsExactly) {
  engine.frame();  // so that the frame's delta is known when the routine starts
  text.color = Color::black;
  start(ExtensionMethods::colorOverTimeRoutine(text, Color::white, 0.5f, count()));
  engine.frame();
  // One frame of 1/60 s in a 0.5 s change is progress 0.033, and black to white makes the red
  // channel equal to the progress.
  EXPECT_NEAR(text.color.r, kFrame / 0.5f, 1e-5);
  engine.runFor(0.6);
  EXPECT_EQ(text.color, Color::white);
  EXPECT_EQ(calls, 1);

  GameObject& world = createGameObject("sprite");
  auto& sprite = world.addComponent<SpriteRenderer>();
  // An empty callback is allowed.
  start(ExtensionMethods::colorOverTimeRoutine(sprite, Color::blue, 0.1f, {}));
  engine.runFor(0.2);
  EXPECT_EQ(sprite.color, Color::blue);
}

TEST_F(RoutinesTest, FillRoutineClampsItsTargetAndStandsStillAtTimeScaleZero) {
  image.fillAmount = 0;
  // A fill target of 3 is cut to 1, so the end value is exactly full.
  start(ExtensionMethods::fillRateRoutine(image, 3, 0.2f));
  engine.runFor(0.3);
  EXPECT_EQ(image.fillAmount, 1.0f);

  Time::setTimeScale(0);
  engine.frame();  // a frame of zero scaled delta, which the routine's first step takes
  start(ExtensionMethods::fillRateRoutine(image, 0, 0.2f));
  // Five times the duration passes in real time, and the fill must not move.
  engine.runFor(1);
  EXPECT_EQ(image.fillAmount, 1.0f);
}
