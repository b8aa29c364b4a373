// The invocation queue: ids in blocks, delays in scaled time, cancelling.
#include "kit/late_invoke_queue.h"

#include <gtest/gtest.h>

#include <string>

#include "kit_fixture.h"

using namespace engine;
using kit::LateInvokeQueue;

namespace {

// Schedules calls through LateInvokeQueue on a bare Host component and steps the engine to see
// when, or whether, they run. Each call returns an id, and IsPending, CancelAt and CancelAll work
// on the queue without being given the host. The waiting itself depends on the host, so destroying
// it stops the calls but leaves their entries behind.
struct Host : Component {};

class LateInvokeTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& go = createGameObject("host");
  Host& host = go.addComponent<Host>();
  int calls = 0;
  std::function<void()> count() {
    return [this] { ++calls; };
  }
};

}  // namespace

TEST_F(LateInvokeTest, IdsFallIntoSuccessiveBlocksUntilCancelAll) {
  for (int n = 0; n < 5; ++n) {
    const int id = LateInvokeQueue::LateInvoke(host, count(), 1);
    // Dividing by 2147 gives the block: the first id lies in 0 to 2146, the second in 2147 to
    // 4293, and so on. The place inside a block is left open.
    EXPECT_EQ(id / 2147, n);
    EXPECT_GE(id, 0);
  }
  LateInvokeQueue::CancelAll();
  const int id = LateInvokeQueue::LateInvoke(host, count(), 1);
  EXPECT_GE(id, 0);
  EXPECT_LT(id, 2147);
  engine.runFor(1.2);
  EXPECT_EQ(calls, 1);  // the five cancelled calls never ran
}

TEST_F(LateInvokeTest, ActionRunsAfterItsScaledDelayAndLeavesNoEntry) {
  const int id = LateInvokeQueue::LateInvoke(host, count(), 0.2f);
  EXPECT_TRUE(LateInvokeQueue::IsPending(id));
  Time::setTimeScale(0.5f);
  // At half speed this is 0.175 s of game time, short of 0.2; the next 0.1 s brings it to 0.225.
  engine.runFor(0.35);
  EXPECT_EQ(calls, 0);
  engine.runFor(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(LateInvokeQueue::IsPending(id));
}

TEST_F(LateInvokeTest, NonPositiveTimeRunsAtOnceWithoutAnEntry) {
  // With zero time the action runs inside this call. An id still comes back, but it was never
  // pending.
  const int id = LateInvokeQueue::LateInvoke(host, count(), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(LateInvokeQueue::IsPending(id));
}

TEST_F(LateInvokeTest, CancelAtCancelsOneAndIgnoresUnknownIds) {
  const int a = LateInvokeQueue::LateInvoke(host, count(), 0.1f);
  LateInvokeQueue::LateInvoke(
      host, [this] { calls += 10; }, 0.1f);
  LateInvokeQueue::CancelAt(a);
  // Cancelling the same id twice, or an id that was never given out, must leave the other call
  // alone; the total of 10 shows which one survived.
  LateInvokeQueue::CancelAt(a);
  LateInvokeQueue::CancelAt(123456789);
  engine.runFor(0.3);
  EXPECT_EQ(calls, 10);
}

TEST_F(LateInvokeTest, ArgumentsAreCapturedWhenScheduled) {
  std::string seen;
  std::string word = "kale";
  LateInvokeQueue::LateInvoke(
      host,
      [&](const std::string& w, int n, char c, double d) {
        // The cast prints the double as "2", where to_string on a double would give "2.000000".
        seen = w + std::to_string(n) + c + std::to_string(static_cast<int>(d));
      },
      word, 3, '!', 2.0, 0.1f);
  LateInvokeQueue::LateInvoke(
      host, [&](int n) { seen += "/" + std::to_string(n); }, 7, 0.2f);
  // Both calls are still waiting here. The first must see the word as it was when scheduled, so
  // the result begins with "kale".
  word = "changed";
  engine.runFor(0.3);
  EXPECT_EQ(seen, "kale3!2/7");
}

TEST_F(LateInvokeTest, DestroyedHostDropsItsCallsAndCancellingThemIsHarmless) {
  const int id = LateInvokeQueue::LateInvoke(host, count(), 0.1f);
  destroy(go);
  engine.runFor(0.3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(LateInvokeQueue::IsPending(id));  // its routine went with the host
  LateInvokeQueue::CancelAt(id);
  EXPECT_FALSE(LateInvokeQueue::IsPending(id));
  // The test's only entry is already gone, so this covers cancelling with nothing of its own left.
  LateInvokeQueue::CancelAll();
}
