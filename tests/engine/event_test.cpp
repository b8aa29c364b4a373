// Multicast events: call order, removal by token, and changes made by a running handler
// taking effect from the next call.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives an Event<int> with handlers that append their name and argument to one shared list, so a
// single comparison shows who ran, in what order and with what value. An entry such as "b2" means
// handler b was called with 2.
class EventTest : public ::testing::Test {
 protected:
  Event<int> event;
  std::vector<std::string> calls;

  // The name is copied into the handler, but the list is reached through this, so the handler must
  // not run after the fixture is gone.
  Event<int>::Handler recorder(std::string name) {
    return [this, name](int v) { calls.push_back(name + std::to_string(v)); };
  }
};

}  // namespace

TEST_F(EventTest, HandlersRunInOrderAddedWithTheArguments) {
  event.add(recorder("a"));
  event += recorder("b");
  event.add(recorder("c"));
  event.invoke(1);
  event(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TEST_F(EventTest, RemoveByTokenTakesOnlyThatHandler) {
  const EventToken a = event.add(recorder("a"));
  const EventToken b = event.add(recorder("b"));
  event.add(recorder("c"));
  EXPECT_NE(a, b);
  event.remove(b);
  event.remove(b);      // twice is harmless
  event.remove(12345);  // unknown too
  event.invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "c0"}));
  EXPECT_EQ(event.size(), 2u);
  event.clear();
  EXPECT_TRUE(event.empty());
  const EventToken d = event.add(recorder("d"));
  EXPECT_NE(d, a);  // tokens are not reused after a clear
  event.invoke(1);
  EXPECT_EQ(calls.back(), "d1");
}

TEST_F(EventTest, AddDuringInvokeRunsFromTheNextCall) {
  event.add([this](int v) {
    calls.push_back("adder" + std::to_string(v));
    // Adds only on the first call; otherwise each further call would add another late handler.
    if (v == 1) event.add(recorder("late"));
  });
  event.invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder1"}));
  event.invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder1", "adder2", "late2"}));
}

TEST_F(EventTest, RemoveOrClearDuringInvokeAppliesFromTheNextCall) {
  // Captured by reference because the token is known only after the remover, which must run first,
  // has been added.
  EventToken victim = 0;
  event.add([&](int v) {
    calls.push_back("remover" + std::to_string(v));
    event.remove(victim);
  });
  victim = event.add(recorder("victim"));
  event.invoke(1);
  event.invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"remover1", "victim1", "remover2"}));

  calls.clear();
  // The remover is still registered here, so call 3 runs it, then the clearing handler, then
  // "after"; call 4 finds nothing left.
  event.add([&](int) { event.clear(); });
  event.add(recorder("after"));
  event.invoke(3);
  event.invoke(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"remover3", "after3"}));
}

TEST_F(EventTest, HandlerMayRemoveItself) {
  EventToken self = 0;
  // The lambda is built before add returns its token, so a copy of self would still hold 0.
  self = event.add([&](int v) {
    calls.push_back("once" + std::to_string(v));
    event.remove(self);
  });
  event.invoke(1);
  event.invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"once1"}));
}
