// The tween and delayed-call engine: its real-time frame clock, delayed calls, the
// stepping of a tween and what it writes, pause, stop, the game's hold and the host going
// away.
#include "kit/moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/move.h"
#include "kit/move_animation.h"
#include "kit_fixture.h"

using namespace engine;
using kit::Move;
using kit::Moves;
using kit::MoveType;
using kit_test::near;

namespace {

// Runs tweens and delayed calls through whole engine frames and reads the outcome from the
// target's transform and from calls, which every callback built by count() raises by one. The
// engine and the hosts belong to the base class, so they exist before the target is created. Time
// moves only when a test asks for frames, and these are 1/60 s unless a test sets another length,
// so most checks leave a few frames of margin around a tween's end.
class MovesTest : public kit_test::KitTest {
 protected:
  GameObject& obj = createGameObject("target");
  int calls = 0;
  kit::NoParam count() {
    return [this] { ++calls; };
  }
  // Returns a tween that is set up but not started, so that a test can still change it. It is held
  // by a shared_ptr because run() throws for a Move that is not.
  std::shared_ptr<Move> moveX(float endX, float animTime) {
    auto m = Move::create(obj);
    m->moveType = MoveType::WORLD;
    m->obj.endPosition = {endX, 0, 0};
    m->animTime = animTime;
    m->callback = count();
    return m;
  }
};

}  // namespace

TEST_F(MovesTest, DeltaTimeIsRealFrameTimeAndZeroBeforeTheFirstRefresh) {
  EXPECT_EQ(Moves::DeltaTime, 0.0f);
  EXPECT_EQ(Moves::instance, &moves);
  engine.frame();
  EXPECT_NEAR(Moves::DeltaTime, kFrame, 1e-6);
  Time::setTimeScale(0);
  engine.setNextFrameDuration(0.5);
  engine.frame();
  EXPECT_NEAR(Moves::DeltaTime, 0.5, 1e-6);  // no clamp, no time scale
}

TEST_F(MovesTest, DelayedCallsRunBeforeReturningNextFrameOrAfterTheirRealDelay) {
  // A delay of zero or less runs the call at once, inside executeWithDelay. Leaving the argument
  // out is not the same as passing 0: that call waits for the next frame.
  moves.executeWithDelay(count(), 0);
  EXPECT_EQ(calls, 1);
  moves.executeWithDelay(count(), -1);
  EXPECT_EQ(calls, 2);

  calls = 0;
  moves.executeWithDelay(count());
  EXPECT_EQ(calls, 0);
  engine.frame();
  EXPECT_EQ(calls, 1);
  engine.runFrames(3);
  EXPECT_EQ(calls, 1);

  calls = 0;
  // Six frames are 0.1 s, still short of 0.11; the seventh brings it to about 0.117.
  moves.executeWithDelay(count(), 0.11f);  // 7 frames of 1/60 s
  engine.runFrames(6);
  EXPECT_EQ(calls, 0);
  engine.frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(MovesTest, DelayedCallStartedDuringUpdateWaitsForTheNextFrame) {
  // Starts its call in the middle of a frame, from update(), where it could still be reached in
  // the same frame if new calls were not held over. The done flag limits it to one call.
  struct Starter : Component {
    int* calls;
    bool done = false;
    void update() override {
      if (done) return;
      done = true;
      Moves::instance->executeWithDelay([this] { ++*calls; });
    }
  };
  createGameObject("starter").addComponent<Starter>().calls = &calls;
  engine.frame();
  EXPECT_EQ(calls, 0);
  engine.frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(MovesTest, TweenWritesStartInTheCallThatRunsItAndEndsOnTheEndValueWithItsCallback) {
  auto m = moveX(6, 0.5f);
  obj.transform().setPosition({0, 0, 0});
  m->run();
  EXPECT_EQ(obj.transform().position().x, 0.0f);
  // Half of the 0.5 s has passed, so x should be near 3; the bounds are wide enough for a frame
  // more or less.
  engine.runFor(0.25);
  EXPECT_GT(obj.transform().position().x, 2.0f);
  EXPECT_LT(obj.transform().position().x, 4.0f);
  EXPECT_EQ(calls, 0);
  engine.runFor(0.3);
  EXPECT_EQ(obj.transform().position().x, 6.0f);
  EXPECT_EQ(calls, 1);
  // Running on after the end shows that a finished tween does not call back a second time.
  engine.runFor(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(MovesTest, TimeScaleZeroStopsOnlyTheStartDelay) {
  Time::setTimeScale(0);
  auto plain = moveX(6, 0.5f);
  plain->run();
  moves.executeWithDelay(count(), 0.5f);
  GameObject& other = createGameObject("other");
  auto delayed = Move::create(other);
  delayed->moveType = MoveType::WORLD;
  delayed->obj.endPosition = {9, 0, 0};
  delayed->animTime = 0.1f;
  // The start delay counts scaled time, which stands still at scale 0, so this tween never begins
  // however long the engine runs. The tween without a delay and the delayed call count real frame
  // time and finish.
  delayed->delay = 0.1f;
  delayed->callback = count();
  delayed->run();

  engine.runFor(0.6);
  EXPECT_EQ(obj.transform().position().x, 6.0f);
  EXPECT_EQ(calls, 2);  // the tween without delay and the delayed call
  engine.runFor(5);
  EXPECT_EQ(other.transform().position().x, 0.0f);
  EXPECT_EQ(calls, 2);
}

// The game's pause holds every tween and delayed call where it is and leaves the held time
// out of the clock that real-time timers read; let go, they carry on from there.
TEST_F(MovesTest, AHoldStopsTweensAndDelayedCallsAndLeavesItsTimeOutOfTheUnheldClock) {
  engine.frame();
  auto m = moveX(10, 1.0f);
  m->run();
  moves.executeWithDelay(count(), 0.5f);
  engine.runFor(0.25);
  // Taken just before the hold, this is the value the unheld clock must still show three seconds
  // later.
  const double unheld = Moves::UnheldTime();
  Moves::setHeld(true);
  engine.frame();  // a step writes the time it had reached before it looks at the clock
  const float x = obj.transform().position().x;
  engine.runFor(3);
  EXPECT_EQ(Moves::DeltaTime, 0.0f);
  EXPECT_EQ(obj.transform().position().x, x);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(Moves::UnheldTime(), unheld, 1e-6);
  // The held time is the single frame above plus the 3 s run, with two frames of tolerance for
  // where the hold begins and ends.
  EXPECT_NEAR(Moves::HeldSeconds(), 3 + kFrame, 2 * kFrame);
  Moves::setHeld(false);
  engine.runFor(0.3);
  EXPECT_EQ(calls, 1) << "the delayed call's last 0.25 s";
  EXPECT_GT(obj.transform().position().x, x);
  // The time let through adds up to 0.25 + 0.3 + 0.6 = 1.15 s, enough for the 1 s tween; the 3 s
  // of the hold do not count.
  engine.runFor(0.6);
  EXPECT_EQ(obj.transform().position().x, 10.0f);
  EXPECT_NEAR(Moves::UnheldTime(), unheld + 0.9, 3 * kFrame);
}

// A step writes before it advances the clock, so the tween shows its end one frame after
// the long one; the delayed call runs in it.
TEST_F(MovesTest, LongFrameAdvancesTweensAndDelayedCallsByItsWholeDuration) {
  engine.frame();
  moveX(6, 0.5f)->run();
  moves.executeWithDelay(count(), 0.9f);
  engine.setNextFrameDuration(1.0);
  engine.frame();
  // This one call is the delayed one, as its 0.9 s fit into the 1 s frame. The tween's callback
  // comes with the next frame and makes it two.
  EXPECT_EQ(calls, 1);
  engine.frame();
  EXPECT_EQ(obj.transform().position().x, 6.0f);
  EXPECT_EQ(calls, 2);
}

TEST_F(MovesTest, UnchangedEndValuesWriteNothingButTheCallbackStillRuns) {
  // The end values still equal those read from the object at creation, so all four write flags
  // stay off. That leaves the place and scale set after run() alone, while the 0.2 s still pass
  // and end in the callback.
  auto m = Move::create(obj);
  m->moveType = MoveType::WORLD;
  m->animTime = 0.2f;
  m->callback = count();
  m->run();
  EXPECT_FALSE(m->worldPos || m->localPos || m->scale || m->anchPos);
  obj.transform().setPosition({5, 5, 5});
  obj.transform().setLocalScale({2, 2, 2});
  engine.runFor(0.3);
  EXPECT_EQ(obj.transform().position(), (Vec3{5, 5, 5}));
  EXPECT_EQ(obj.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(calls, 1);
}

TEST_F(MovesTest, OvershootingCurveMovesPastTheEndAndFinishesOnItsValueAtOne) {
  auto m = moveX(10, 0.5f);
  // Curve values above 1 must not be clamped: 1.5 at half time puts x at 15, and the final 1.2
  // ends it at 12 and not at the end value 10.
  m->curve = AnimationCurve{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1.2f, 0, 0}};
  m->run();
  float highest = 0;
  while (calls == 0) {
    engine.frame();
    highest = std::max(highest, obj.transform().position().x);
  }
  // The limit is a little under the peak of 15, in case no frame falls exactly on it.
  EXPECT_GT(highest, 14.0f);
  EXPECT_TRUE(near(obj.transform().position().x, 12.0f));
}

TEST_F(MovesTest, PausedTweenHoldsItsProgressAgainstOtherWritersUntilResumed) {
  auto m = moveX(6, 0.5f);
  m->run();
  engine.runFor(0.25);
  m->pause();
  // One more frame lets the tween write the progress it had reached when paused; a value read
  // before that could be a step behind.
  engine.frame();
  const float held = obj.transform().position().x;
  engine.runFor(2);
  EXPECT_EQ(calls, 0);
  // A paused tween goes on writing its held value each frame, so a place set by other code lasts
  // only until the next one.
  obj.transform().setPosition({-3, 0, 0});
  engine.frame();
  EXPECT_EQ(obj.transform().position().x, held);
  m->resume();
  // About 0.25 s were left at the pause: 0.2 s are not enough, and 0.1 s more are.
  engine.runFor(0.2);
  EXPECT_EQ(calls, 0);
  engine.runFor(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(obj.transform().position().x, 6.0f);
}

TEST_F(MovesTest, DestroyedObjectStopsTheWritesButTheCallbackStillRuns) {
  moveX(6, 0.3f)->run();
  engine.runFor(0.1);
  // The callback captures the test and not the object, so it can still run once the target is
  // gone.
  destroy(obj);
  engine.runFor(0.3);
  EXPECT_EQ(calls, 1);
}

TEST_F(MovesTest, StopKeepsTheLastValuesAndDropsTheCallback) {
  auto m = moveX(6, 0.5f);
  m->run();
  engine.runFor(0.2);
  m->stop();
  const float at = obj.transform().position().x;
  engine.runFor(1);
  EXPECT_EQ(obj.transform().position().x, at);
  EXPECT_EQ(calls, 0);
  m->stop();  // a second stop does nothing more
}

TEST_F(MovesTest, StartValuesComeFromRunButFlagsFromTheConstructionValues) {
  // Whether a tween writes is judged against the place at creation. This end equals that place, so
  // the tween does not move the object back, even though it stands at 3 by the time of run().
  auto back = moveX(0, 0.2f);  // end = the construction-time place
  auto further = Move::create(obj);
  further->moveType = MoveType::WORLD;
  further->obj.endPosition = {6, 0, 0};
  further->animTime = 0.2f;
  obj.transform().setPosition({3, 0, 0});
  back->run();
  EXPECT_FALSE(back->worldPos);
  engine.runFor(0.3);
  EXPECT_EQ(obj.transform().position().x, 3.0f);

  further->run();
  EXPECT_EQ(obj.transform().position().x, 3.0f);  // from the new place
  // The start is read again in run(), so the tween leaves from 3 and not from the 0 it saw at
  // creation.
  EXPECT_EQ(further->obj.startPosition.x, 3.0f);
  engine.runFor(0.3);
  EXPECT_EQ(obj.transform().position().x, 6.0f);
}

TEST_F(MovesTest, ResetStartValuesOffKeepsTheCallersStartValues) {
  obj.transform().setPosition({3, 0, 0});
  auto m = moveX(6, 0.2f);
  m->obj.startPosition = {-6, 0, 0};
  // With the flag left on, run() would replace -6 by the current place, 3.
  m->resetStartValues = false;
  m->run();
  EXPECT_EQ(obj.transform().position().x, -6.0f);
}

TEST(MoveTypeTest, EachMoveTypeWritesItsPositionAndAlwaysScaleAndRectangle) {
  struct Case {
    MoveType type;
    bool world, local, anchored;
  };
  const Case cases[] = {
      {MoveType::NONE, false, false, false},
      {MoveType::WORLD, true, false, false},
      {MoveType::LOCAL, false, true, false},
      {MoveType::ANCHORED, false, false, true},
  };
  for (const Case& c : cases) {
    // A new engine and host for each case keeps the objects and tweens of one move type out of the
    // next.
    Engine engine;
    GameObject& host = createGameObject("moves");
    host.addComponent<Moves>();
    GameObject& parent = createRectObject("parent");
    parent.rectTransform()->setRootSize({100, 100});
    GameObject& world = createGameObject("world");
    GameObject& local = createGameObject("local", &world.transform());
    GameObject& rect = createRectObject("rect", &parent.transform());

    std::vector<std::shared_ptr<Move>> tweens;
    // All three objects get the same end values, and each of them shows one kind of position:
    // world, local or anchored.
    for (GameObject* o : {&world, &local, &rect}) {
      auto m = Move::create(*o);
      m->moveType = c.type;
      m->obj.endPosition = {4, 0, 0};
      m->obj.endLocalPosition = {0, 4, 0};
      m->obj.endScale = {2, 2, 2};
      m->rect.endPosition = {0, 0};
      // Only an object with a rectangle transform has this pointer, so the other two get no size
      // or anchored target.
      if (m->rect.rect) {
        m->rect.endPosition = {30, 0};
        m->rect.endSize = {50, 50};
      }
      m->animTime = 0.1f;
      m->run();
      tweens.push_back(m);
    }
    engine.runFor(0.2);
    SCOPED_TRACE(static_cast<int>(c.type));
    // Comparing the outcome with the flag catches an unwanted write as well as a missing one:
    // under LOCAL, the local object's y must reach 4 while the world object's x must not. Scale
    // and size are expected in every case, NONE included.
    EXPECT_EQ(world.transform().position().x == 4.0f, c.world);
    EXPECT_EQ(local.transform().localPosition().y == 4.0f, c.local);
    EXPECT_EQ(rect.rectTransform()->anchoredPosition().x == 30.0f, c.anchored);
    EXPECT_EQ(rect.rectTransform()->sizeDelta(), (Vec2{50, 50}));
    for (GameObject* o : {&world, &local, &rect})
      EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 2}));
  }
}

TEST_F(MovesTest, AxisCurvesShapeEachAxisAfterTheMainCurve) {
  auto m = Move::create(obj);
  m->moveType = MoveType::WORLD;
  m->obj.endPosition = {10, 10, 0};
  m->curveY = AnimationCurve{{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}};  // an arc above the line
  // The axis curve replaces only its own axis: at half progress x is 5, while y takes the curve's
  // 2 and becomes 20.
  EXPECT_EQ(Moves::lerpCurved({0, 0, 0}, {10, 10, 0}, 0.5f, *m), (Vec3{5, 20, 0}));
  // The main curve ends at 0.5, so the axis curve is last read at its peak and the tween finishes
  // at (5, 20), not at its end position.
  m->curve = AnimationCurve::Linear(0, 0, 1, 0.5f);  // progress p -> p / 2 feeds the axis curves
  m->animTime = 1;
  m->run();
  engine.runFor(1.1);
  EXPECT_TRUE(near(obj.transform().position().x, 5));
  EXPECT_TRUE(near(obj.transform().position().y, 20));
}

TEST_F(MovesTest, ZeroDurationJumpsToTheEndInsteadOfDividingByZero) {
  auto m = moveX(6, 0);
  m->run();
  // The end value is already written inside run(), before a frame has passed.
  EXPECT_EQ(obj.transform().position().x, 6.0f);
  engine.runFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(MovesTest, DestroyingTheHostDropsEveryPendingTweenAndCall) {
  moveX(6, 0.5f)->run();
  moves.executeWithDelay(count(), 0.2f);
  engine.frame();
  destroy(hostObject);
  engine.runFor(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Moves::instance, nullptr);
  // With the host gone the static instance is null, so a new tween has nowhere to run and run()
  // throws.
  EXPECT_THROW(moveX(1, 1)->run(), std::logic_error);
}

TEST_F(MovesTest, RunNeedsSharedOwnership) {
  // A tween goes on over later frames, when an object on the stack may no longer exist, so run()
  // insists on shared ownership.
  Move onStack(obj);
  EXPECT_THROW(onStack.run(), std::logic_error);
}

TEST_F(MovesTest, HandleFromStartMoveCancelsThroughTheHost) {
  auto m = moveX(6, 0.5f);
  // startMove() is called directly here, without run(), so the test sets the write flag itself.
  m->worldPos = true;
  RoutineHandle h = moves.startMove(m);
  engine.runFor(0.1);
  moves.stopRoutine(h);
  engine.runFor(1);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(obj.transform().position().x, 6.0f);
}

TEST_F(MovesTest, MoveAnimationStartsAndStopsItsMembersTogether) {
  GameObject& second = createGameObject("second");
  kit::MoveAnimation anim;
  anim.addSubAnimation(moveX(6, 0.5f));
  auto s = Move::create(second);
  // No move type or callback is set, so this member only scales, from 1 towards 3.
  s->obj.endScale = {3, 3, 3};
  s->animTime = 0.5f;
  anim.addSubAnimation(s);
  anim.startAnimation();
  engine.runFor(0.2);
  // Stopping at 0.2 s of 0.5 s must leave both members partway, and the callback of the first must
  // not run.
  anim.stopAnimation();
  engine.runFor(1);
  EXPECT_LT(obj.transform().position().x, 6.0f);
  EXPECT_GT(obj.transform().position().x, 0.0f);
  EXPECT_LT(second.transform().localScale().x, 3.0f);
  EXPECT_GT(second.transform().localScale().x, 1.0f);
  EXPECT_EQ(calls, 0);
}
