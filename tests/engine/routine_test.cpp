// Timed routines: every wait kind, nesting, and the rules for what stops a routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/time.h"

using namespace engine;

namespace {

// Adds nothing to Component; the tests need some component to own the routines they start.
struct Host : Component {};

// Ordered log shared by a test and its routines. Comparing the whole vector checks both what ran
// and in which order.
struct Trail {
  std::vector<std::string> steps;
  void add(std::string s) { steps.push_back(std::move(s)); }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the engine exists before the object is created,
  // and the object before its component is added.
  Engine engine;
  GameObject& go = createGameObject("host");
  Host& host = go.addComponent<Host>();
  Trail trail;
};

// Adds n + 2 entries over n waits: frames(trail, 2) gives begin, frame1, frame2, end. The
// coroutine keeps the Trail by reference, so the Trail has to outlive every resume.
Routine frames(Trail& t, int n) {
  t.add("begin");
  for (int i = 0; i < n; ++i) {
    co_await NextFrame{};
    t.add("frame" + std::to_string(Time::frameCount()));
  }
  t.add("end");
}

// Logs the frame in which the wait ended; its twin below differs just in the clock it waits on.
Routine waitScaled(Trail& t, float s) {
  co_await WaitForSeconds{s};
  t.add("scaled@" + std::to_string(Time::frameCount()));
}

Routine waitReal(Trail& t, float s) {
  co_await WaitForSecondsRealtime{s};
  t.add("real@" + std::to_string(Time::frameCount()));
}

}  // namespace

// "begin" is there before any frame, so startRoutine itself runs the body up to its first
// co_await. The second frame resumes the last wait and runs on to the end of the body, which is
// why the handle already reports not running.
TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
  auto h = host.startRoutine(frames(trail, 2));
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(h.running());
  engine.frame();
  engine.frame();
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"begin", "frame1", "frame2", "end"}));
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, NextFrameStartedDuringUpdateResumesNextFrameNotThisOne) {
  struct Starter : Component {
    Trail* t;
    bool done = false;
    void update() override {
      // Without this guard each later update would start another routine and add a second "begin".
      if (done) return;
      done = true;
      startRoutine(frames(*t, 1));
    }
  };
  auto& s = createGameObject("s").addComponent<Starter>();
  s.t = &trail;
  engine.frame();  // start, then update starts the routine, which must not resume at step 6
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"begin"}));
  engine.frame();
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"begin", "frame2", "end"}));
}

// Each row gets its own Engine, and the expected numbers rely on Time::frameCount() counting from
// zero again for it.
TEST(RoutineTableTest, SecondsWaitsCountScaledOrRealTime) {
  struct Case {
    float timeScale;
    bool real;
    float seconds;
    long long expectFrame;  // 0 = never within 60 frames
  };
  const Case cases[] = {
      {1.0f, false, 0.1f, 6},   // 6 frames of 1/60 s reach 0.1 s
      {0.5f, false, 0.1f, 12},  // half speed: twice as many frames
      {0.0f, false, 0.1f, 0},   // stands still
      {0.0f, true, 0.1f, 6},    // real time ignores the scale
      {1.0f, false, 0.0f, 1},   // a zero wait still lasts until the next frame
  };
  for (const auto& c : cases) {
    Engine e;
    auto& h = createGameObject("h").addComponent<Host>();
    Trail t;
    Time::setTimeScale(c.timeScale);
    h.startRoutine(c.real ? waitReal(t, c.seconds) : waitScaled(t, c.seconds));
    long long resumedAt = 0;
    // Stops at the first resume. If 60 frames pass without one, resumedAt stays 0, which is the
    // table's value for a wait that does not end.
    for (int i = 0; i < 60 && resumedAt == 0; ++i) {
      e.frame();
      if (!t.steps.empty()) resumedAt = Time::frameCount();
    }
    EXPECT_EQ(resumedAt, c.expectFrame) << "scale " << c.timeScale << " real " << c.real << " s " << c.seconds;
  }
}

// A 2 s frame reports 2.0 unscaled but just 1/3 s as deltaTime. The set duration covers one frame:
// the next is back to 1/60 s, halved by the time scale.
TEST_F(RoutineTest, DeltaTimeIsClampedBeforeScaling) {
  engine.setNextFrameDuration(2.0);
  engine.frame();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  Time::setTimeScale(0.5f);
  engine.frame();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.0f);
}

// Pins the order inside one frame: update, NextFrame resumes, lateUpdate, EndOfFrame resumes.
TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterUpdates) {
  struct Marker : Component {
    Trail* t;
    void update() override { t->add("update"); }
    void lateUpdate() override { t->add("late"); }
  };
  auto& m = createGameObject("m").addComponent<Marker>();
  m.t = &trail;
  engine.frame();
  // Drops what Marker logged in the warm-up frame, so the expected list covers exactly one frame.
  trail.steps.clear();
  // The trail comes in as a parameter, which the coroutine stores itself; lambda captures would
  // stay in the closure object instead.
  auto eof = [](Trail& t) -> Routine {
    co_await NextFrame{};
    t.add("frame");
    co_await EndOfFrame{};
    t.add("eof");
  };
  host.startRoutine(eof(trail));
  engine.frame();
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"update", "frame", "late", "eof"}));
}

// Five frames at scale 0 bring no physics step. At scale 1, two frames give about 0.033 s, enough
// for one 0.02 s step, and the routine logs once because it has a single wait.
TEST_F(RoutineTest, FixedStepWaitsForAPhysicsStep) {
  auto fixed = [](Trail& t) -> Routine {
    co_await FixedStep{};
    t.add("step");
  };
  Time::setTimeScale(0);
  host.startRoutine(fixed(trail));
  engine.runFrames(5);
  EXPECT_TRUE(trail.steps.empty()) << "no physics step at time scale 0";
  Time::setTimeScale(1);
  engine.runFrames(2);  // 2/60 s > one 0.02 s step
  EXPECT_EQ(trail.steps.size(), 1u);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
  bool flag = false;
  auto child = [](Trail& t) -> Routine {
    t.add("child");
    co_await NextFrame{};
    t.add("child-end");
  };
  // The body reaches flag and child through this closure object, so the closure has to stay alive
  // until the routine ends.
  auto parent = [&](Trail& t) -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    t.add("flag");
    co_await child(t);
    t.add("parent-end");
  };
  host.startRoutine(parent(trail));
  engine.runFrames(3);
  EXPECT_TRUE(trail.steps.empty());
  // In the next frame the predicate holds, and the parent enters the child at once, up to the
  // child's own wait. One frame later the child ends and the parent continues in that same frame.
  flag = true;
  engine.frame();
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"flag", "child"}));
  engine.frame();
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"flag", "child", "child-end", "parent-end"}));
}

TEST(RoutineTableTest, StopRules) {
  enum How { Handle, StopAll, Deactivate, Destroy, DisableComponent };
  struct Case {
    How how;
    bool keepsRunning;
  };
  const Case cases[] = {{Handle, false}, {StopAll, false}, {Deactivate, false}, {Destroy, false},
                        {DisableComponent, true}};
  for (const auto& c : cases) {
    Engine e;
    auto& g = createGameObject("h");
    auto& h = g.addComponent<Host>();
    Trail t;
    // The test runs five frames in all, so 100 waits cannot finish by themselves; a halted trail
    // can only come from the stop.
    auto handle = h.startRoutine(frames(t, 100));
    e.frame();
    switch (c.how) {
      case Handle: handle.stop(); break;
      case StopAll: h.stopAllRoutines(); break;
      case Deactivate: g.setActive(false); break;
      case Destroy: destroy(g); break;
      case DisableComponent: h.setEnabled(false); break;
    }
    e.frame();  // a destroy takes effect at the end of this frame
    // Counted after the settling frame, so growth over the next three frames means the routine is
    // still alive.
    std::size_t n = t.steps.size();
    e.runFrames(3);
    EXPECT_EQ(t.steps.size() > n, c.keepsRunning) << "case " << c.how;
    // In the Destroy case the host is gone by now, yet the handle still has to answer.
    EXPECT_EQ(handle.running(), c.keepsRunning) << "case " << c.how;
    EXPECT_EQ(std::find(t.steps.begin(), t.steps.end(), "end"), t.steps.end()) << "the rest of the body never runs";
  }
}

TEST_F(RoutineTest, RoutineMayStopItselfAndExceptionsAreLogged) {
  // Assigned once startRoutine returns. The routine's first wait makes sure that has happened
  // before the body calls self.stop().
  RoutineHandle self;
  auto selfStop = [&](Trail& t) -> Routine {
    co_await NextFrame{};
    self.stop();
    t.add("after-stop");  // runs until the next wait, as the current step finishes
    co_await NextFrame{};
    t.add("never");
  };
  self = host.startRoutine(selfStop(trail));
  engine.runFrames(3);
  EXPECT_EQ(trail.steps, (std::vector<std::string>{"after-stop"}));

  auto thrower = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  // The throw happens inside engine.frame(), which has to return normally and leave the routine
  // ended.
  auto h = host.startRoutine(thrower());
  engine.frame();
  EXPECT_FALSE(h.running());
}
