// Remote configuration: the start-up through the simulated back-end SDK (check, fetch,
// activation, and every failure branch) and the getters' fallbacks and parsing.
#include "services/remote_config.h"

#include <climits>
#include <optional>
#include <string>
#include <thread>

#include "services/async_listener.h"
#include "services/simulated/simulated_backend_sdk.h"
#include "services/simulated/simulated_remote_config.h"
#include "services/simulated/simulated_sdk_tasks.h"
#include "services_fixture.h"

using letterloft::RemoteConfig;
using letterloft::SimulatedBackendSdk;
using letterloft::SimulatedRemoteConfig;
using services_test::ServicesTest;

namespace {

// Runs frames until `done` holds (at most `limit`); returns the frame it held at, or -1.
template <class F>
long long frameWhen(engine::Engine& e, F done, int limit = 200) {
  // The condition is tested after each frame, so one that already holds still costs a frame. The
  // result is the engine's own frame count, which equals the number of frames run here only if the
  // engine is new.
  for (int i = 0; i < limit; ++i) {
    e.frame();
    if (done()) return e.frameCount();
  }
  return -1;
}

// Listeners are numbered in the order they were made: 0 waits for the dependency check, 1 for the
// fetch. False means either finished or not made yet, so the tests also check the counts or the
// log.
bool listenerPolling(std::size_t index) {
  const auto& ls = RemoteConfig::listeners();
  return index < ls.size() && ls[index]->routine().running();
}

}  // namespace

// The latencies are set before makeRemoteConfig, because the component begins its dependency check
// as soon as it is made. The frame counts given here are for the fixture's frames of 1/8 s.
class RemoteConfigStartTest : public ServicesTest {
 protected:
  void SetUp() override {
    SimulatedBackendSdk::setDependencyLatency(0.25);  // two frames
    SimulatedRemoteConfig::setFetchLatency(0.5);      // four frames
    // setValue changes the server's side and shows only after a fetch and its activation;
    // setActiveValue, used further down, is seen by the getters at once.
    SimulatedRemoteConfig::setValue("guide_rate", "0.45");
  }
};

// The start-up is a chain: the check ends at frame 2, its listener starts the fetch in that same
// frame, and the fetch's listener activates the values at frame 6. Moving a step by one frame
// breaks the counts below.
TEST_F(RemoteConfigStartTest, ChecksThenFetchesAndActivatesAtKnownFrames) {
  RemoteConfig& rc = makeRemoteConfig();
  EXPECT_EQ(RemoteConfig::Instance, &rc);
  EXPECT_TRUE(rc.gameObject().persistent());
  // No frame has run yet: the check is already asked for and waits as the one pending step.
  EXPECT_EQ(SimulatedBackendSdk::dependencyChecks(), 1);
  EXPECT_EQ(letterloft::SimulatedSdkTasks::pending(), 1u);

  // Before activation the caller's default applies.
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), 0.6f);
  engine.runFrames(1);
  EXPECT_FALSE(log.contains("fetching remote data"));
  // Clock 0.25 at frame 2: the check completes after input and the listener, polling in
  // the same frame, starts the fetch.
  engine.runFrames(1);
  EXPECT_TRUE(SimulatedBackendSdk::hasDefaultInstance());
  EXPECT_TRUE(log.contains("fetching remote data"));
  EXPECT_EQ(SimulatedRemoteConfig::fetchCount(), 1);
  EXPECT_EQ(SimulatedRemoteConfig::lastCacheExpiration(), 0.0);
  // The first listener has finished and the second has taken over, so the two are not polling
  // together.
  EXPECT_FALSE(listenerPolling(0));
  EXPECT_TRUE(listenerPolling(1));

  // Frames 3 to 5 end at clock 0.625. The fetch began at 0.25 and takes 0.5, so it is due at 0.75.
  engine.runFrames(3);
  EXPECT_EQ(SimulatedRemoteConfig::activationCount(), 0);
  engine.runFrames(1);  // frame 6: clock 0.75
  EXPECT_EQ(SimulatedRemoteConfig::activationCount(), 1);
  EXPECT_FALSE(listenerPolling(1));
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), 0.45f);

  // One check and one fetch per run, however long it goes on.
  engine.runFrames(50);
  EXPECT_EQ(SimulatedBackendSdk::dependencyChecks(), 1);
  EXPECT_EQ(SimulatedRemoteConfig::fetchCount(), 1);
  // A finished listener stays in the list, so the count is 2 although neither is polling.
  EXPECT_EQ(RemoteConfig::listeners().size(), 2u);
  EXPECT_EQ(letterloft::SimulatedSdkTasks::pending(), 0u);
}

TEST_F(RemoteConfigStartTest, ValuesChangedOnTheServerAfterTheFetchWaitForTheNextRun) {
  makeRemoteConfig();
  // Six frames are just enough for the first values to become active; the change after them needs
  // another fetch, and a run makes only one.
  engine.runFrames(6);
  SimulatedRemoteConfig::setValue("guide_rate", "0.9");
  engine.runFrames(20);
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), 0.45f);
}

TEST_F(RemoteConfigStartTest, FailedDependencyCheckLogsAndLeavesOneListenerPolling) {
  // With a failed status the chain stops at its first link: no default instance, no fetch and no
  // second listener. The first is never told of success, so it keeps polling, here still after 100
  // frames.
  SimulatedBackendSdk::setDependencyStatus(3);
  makeRemoteConfig();
  engine.runFrames(100);
  EXPECT_TRUE(log.contains("Could not resolve all back-end SDK dependencies: 3"));
  EXPECT_FALSE(log.contains("fetching remote data"));
  EXPECT_FALSE(SimulatedBackendSdk::hasDefaultInstance());
  EXPECT_EQ(SimulatedRemoteConfig::fetchCount(), 0);
  ASSERT_EQ(RemoteConfig::listeners().size(), 1u);
  EXPECT_TRUE(listenerPolling(0));
  EXPECT_TRUE(RemoteConfig::listeners()[0]->running);
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), 0.6f);
}

// Failure, pending and an unknown status all leave the values as they were, silently,
// with the fetch's listener never released.
class FetchOutcomeTest : public RemoteConfigStartTest, public ::testing::WithParamInterface<int> {};

TEST_P(FetchOutcomeTest, UnsuccessfulFetchKeepsValuesAndLogsNothing) {
  SimulatedRemoteConfig::setActiveValue("guide_rate", "0.3");  // kept from an earlier run
  SimulatedRemoteConfig::setFetchStatus(GetParam());
  makeRemoteConfig();
  engine.runFrames(60);
  EXPECT_EQ(SimulatedRemoteConfig::fetchCount(), 1);
  EXPECT_EQ(SimulatedRemoteConfig::instance().Info().lastFetchStatus, GetParam());
  EXPECT_EQ(SimulatedRemoteConfig::activationCount(), 0);
  EXPECT_TRUE(listenerPolling(1));
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), 0.3f);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"fetching remote data"});
}

INSTANTIATE_TEST_SUITE_P(FailurePendingUnknown, FetchOutcomeTest, ::testing::Values(1, 2, 7));

// Frame at which the fetched values become active, in a fresh engine with 1/60 s frames.
long long activationFrame() {
  // Each call makes its own engine, and the static counters must start again with it. A count left
  // at 1 by the run before would end the wait at the first frame.
  engine::Engine e;
  SimulatedBackendSdk::setDependencyLatency(0.1);
  SimulatedRemoteConfig::setFetchLatency(0.8);
  engine::createGameObject("RemoteConfig").addComponent<RemoteConfig>();
  return frameWhen(e, [] { return SimulatedRemoteConfig::activationCount() == 1; });
}

TEST(RemoteConfigDeterminismTest, LatencyCompletesAtTheSameFrameInEveryRun) {
  engine::Debug::setEcho(false);
  const long long first = activationFrame();
  // frameWhen gives -1 if nothing was activated within 200 frames; comparing later runs with that
  // would prove nothing.
  ASSERT_GT(first, 0);
  // 0.1 s + 0.8 s at 60 frames a second, counting the frame in which the fetch starts.
  EXPECT_NEAR(static_cast<double>(first), 0.9 * 60, 2);
  // Exactly equal, not nearly: latency has to follow the engine clock, as wall time would vary
  // with the load of the machine.
  for (int run = 0; run < 5; ++run) EXPECT_EQ(activationFrame(), first);
  engine::Debug::setEcho(true);
}

// Even with no delay the step waits for the next frame; until then worker holds the default id,
// which stands for no thread. The id is read without a lock after the frame, so the frame must not
// return before the continuation has ended. Code in a continuation runs off the main thread and
// has to hand its result over, as AsyncListener does.
TEST_F(ServicesTest, ContinuationsRunOnWorkerThreads) {
  std::thread::id worker;
  letterloft::SimulatedSdkTasks::runAfter(0, [&] { worker = std::this_thread::get_id(); });
  EXPECT_EQ(worker, std::thread::id{});
  engine.frame();
  EXPECT_NE(worker, std::thread::id{});
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(SimulatedSdkTasksTest, PendingStepsAreDroppedWithoutRunning) {
  // Declared outside the block, because the second step refers to it and is still pending when the
  // first engine is destroyed.
  bool ran = false;
  {
    engine::Engine e;
    letterloft::SimulatedSdkTasks::runAfter(10, [&] { ran = true; });
    letterloft::SimulatedSdkTasks::cancelAll();
    // Runs past the 10 s delay, so a step that had survived the cancelling would have shown
    // itself.
    e.runFor(11);
    EXPECT_FALSE(ran);
    // A step left pending when the next engine starts is dropped too.
    letterloft::SimulatedSdkTasks::runAfter(10, [&] { ran = true; });
  }
  engine::Engine next;
  // Pending steps are static and outlive their engine; starting a new one must clear them, or they
  // would run in a game that never asked for them.
  EXPECT_EQ(letterloft::SimulatedSdkTasks::pending(), 0u);
  next.runFor(11);
  EXPECT_FALSE(ran);
}

TEST_F(ServicesTest, ListenerRunsItsCallbackOnTheFrameAfterSuccess) {
  engine::GameObject& host = engine::createGameObject("host");
  // Any RemoteConfig will do here: it only serves as the component on which the listener's polling
  // runs.
  auto& c = host.addComponent<RemoteConfig>();
  engine.runFrames(100);  // let the component's own start-up settle
  auto listener = std::make_shared<letterloft::AsyncListener>(c);
  int finished = 0;
  listener->onFinished.add([&] { ++finished; });
  listener->startListen();
  // Without success the listener polls and calls nothing, however many frames pass.
  engine.runFrames(3);
  EXPECT_EQ(finished, 0);
  // Only marks the result. The callback waits for the polling in the next frame, so it runs in the
  // frame loop even when success is reported from a worker thread, and it runs once.
  listener->success();
  EXPECT_EQ(finished, 0);
  engine.frame();
  EXPECT_EQ(finished, 1);
  engine.runFrames(3);
  EXPECT_EQ(finished, 1);
}

// --- Getters.

class RemoteGetterTest : public ServicesTest {};

// Case and surrounding white space do not matter, and on, true and 1 count as true. Other text is
// false, not the default: yes with a default of true gives false.
TEST_F(RemoteGetterTest, BoolValues) {
  struct Case {
    const char* remote;  // nullptr: no value
    bool def;
    bool expected;
  };
  const Case cases[] = {
      {nullptr, true, true}, {nullptr, false, false}, {"", true, true},      {" ON ", false, true},
      {"yes", true, false},  {"TRUE", false, true},   {"1", false, true},    {"0", true, false},
      {"\ttrue\n", false, true}, {"on1", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote ? c.remote : "(none)");
    if (c.remote) SimulatedRemoteConfig::setActiveValue("flag", c.remote);
    // A case without a value asks for another key, since flag may still hold the text of an
    // earlier case.
    EXPECT_EQ(RemoteConfig::GetBoolValue(c.remote ? "flag" : "absent", c.def), c.expected);
  }
}

// The default is 5, which no accepted text here yields, so 5 means refused. The whole text must be
// one decimal integer, with a sign and outer spaces allowed: 7.5 is not cut to 7, 007 is 7, and
// 2147483648, one past the largest int, gives the default instead of wrapping or being clamped.
TEST_F(RemoteGetterTest, IntValues) {
  const std::pair<const char*, int> cases[] = {
      {"7.5", 5},          {" -3 ", -3},          {"+12", 12},  {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"2147483648", 5},   {"99999999999999", 5}, {"", 5},      {"abc", 5},              {"1,000", 5},
      {"- 3", 5},          {"0x10", 5},           {"007", 7},   {"+", 5},
  };
  for (auto [remote, expected] : cases) {
    SCOPED_TRACE(remote);
    SimulatedRemoteConfig::setActiveValue("n", remote);
    EXPECT_EQ(RemoteConfig::GetIntValue("n", 5), expected);
  }
  EXPECT_EQ(RemoteConfig::GetIntValue("absent", -9), -9);
}

// Commas before the decimal point are dropped as thousands separators, so 0,7 reads as 07 and
// gives 7, not 0.7. A leading comma or one after the point is refused, as are an unfinished
// exponent, nan, infinity and 1e40, which is beyond a float. GetIntValue takes no commas at all.
TEST_F(RemoteGetterTest, FloatValues) {
  const std::pair<const char*, float> cases[] = {
      {"0,7", 7.0f},   {"letters", 0.6f}, {"0.77", 0.77f},  {" -2.5 ", -2.5f}, {"1e3", 1000.0f},
      {"1E-1", 0.1f},  {".5", 0.5f},      {"5.", 5.0f},     {"1,000.5", 1000.5f}, {",5", 0.6f},
      {"1e", 0.6f},    {"nan", 0.6f},     {"Infinity", 0.6f}, {"1e40", 0.6f},  {"1.5.2", 0.6f},
      {"0.5,1", 0.6f}, {"", 0.6f},        {"+300", 300.0f},
  };
  for (auto [remote, expected] : cases) {
    SCOPED_TRACE(remote);
    SimulatedRemoteConfig::setActiveValue("f", remote);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("f", 0.6f), expected);
  }
  // Defaults survive the trip through their text exactly.
  for (float d : {0.6f, 0.77f, 1.8f, 300.0f, 1e-7f, 3.4e38f}) EXPECT_EQ(RemoteConfig::GetFloatValue("absent", d), d);
}

TEST_F(RemoteGetterTest, StringValuesAreExact) {
  SimulatedRemoteConfig::setActiveValue("game_mode", "Normal");
  // No trimming or change of case here, unlike the bool getter: Normal stays different from
  // normal.
  EXPECT_EQ(RemoteConfig::GetStringValue("game_mode", "normal"), "Normal");
  SimulatedRemoteConfig::setActiveValue("game_mode", "");
  EXPECT_EQ(RemoteConfig::GetValue("game_mode", "normal"), "normal");
  EXPECT_EQ(RemoteConfig::GetValue("absent", ""), "");
}

TEST_F(RemoteGetterTest, ThrowingReadsLogAndGiveTheDefault) {
  SimulatedRemoteConfig::setActiveValue("guide_rate", "0.2");
  // The key has a value, but reading it throws. The getter must catch that, log the message and
  // answer with the default; a throw must not reach the game.
  SimulatedRemoteConfig::setReadFailure("guide_rate", "sdk not ready");
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), 0.6f);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"error sdk not ready"});
  EXPECT_EQ(RemoteConfig::GetIntValue("other", 4), 4);  // other keys still read
  // The star makes reads of all keys fail, also those without a failure of their own.
  SimulatedRemoteConfig::setReadFailure("*", "down");
  EXPECT_TRUE(RemoteConfig::GetBoolValue("x", true));
  EXPECT_EQ(RemoteConfig::GetStringValue("game_mode", "normal"), "normal");
  EXPECT_EQ(log.lines().back(), "error down");
  SimulatedRemoteConfig::clearReadFailures();
  // A failure hides the value without removing it: once cleared, 0.2 is read again.
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), 0.2f);
}

// Listeners hear the answer the caller gets, as text, not what the server sent: oops is no
// integer, so n is reported as 14. Defaults are reported in the same way as remote values.
TEST_F(RemoteGetterTest, EveryAnswerIsReported) {
  std::vector<std::string> heard;
  RemoteConfig::onValueRead += [&](const std::string& k, const std::string& v) { heard.push_back(k + "=" + v); };
  SimulatedRemoteConfig::setActiveValue("max_spawn_time", "2.25");
  SimulatedRemoteConfig::setActiveValue("n", "oops");
  (void)RemoteConfig::GetFloatValue("max_spawn_time", 1.8f);
  (void)RemoteConfig::GetFloatValue("balloon_scale", 0.77f);
  (void)RemoteConfig::GetIntValue("n", 14);
  (void)RemoteConfig::GetBoolValue("b", false);
  (void)RemoteConfig::GetStringValue("game_mode", "normal");
  EXPECT_EQ(heard, (std::vector<std::string>{"max_spawn_time=2.25", "balloon_scale=0.77", "n=14", "b=false",
                                             "game_mode=normal"}));
}

// A real server in place of the simulated one (the browser's remote.json): the fetch waits
// for its answer, however long, then completes as a simulated fetch does; a failed request
// or a text that does not parse leaves the values as they were, the latter with a warning.
struct ServerAnswer {
  // Without a text the request itself failed. The status is the one expected after the fetch, 0
  // for success and 1 for failure, and warned tells whether a warning about the text is expected.
  const char* what;
  std::optional<std::string> text;
  float guideRate;
  int status;
  bool warned;
};

class RealServerTest : public RemoteConfigStartTest, public ::testing::WithParamInterface<ServerAnswer> {};

TEST_P(RealServerTest, FetchCompletesWithTheServersAnswer) {
  const ServerAnswer& c = GetParam();
  SimulatedRemoteConfig::FetchAnswer answer;
  int asked = 0;
  SimulatedRemoteConfig::setFetcher(
      [&](SimulatedRemoteConfig::FetchAnswer a) {
        ++asked;
        answer = std::move(a);
      },
      "remote.json");
  makeRemoteConfig();
  engine.runFrames(2);
  ASSERT_EQ(asked, 1) << "asked when the fetch starts";
  engine.runFrames(20);  // longer than any simulated latency: still waiting
  EXPECT_EQ(SimulatedRemoteConfig::activationCount(), 0);
  EXPECT_TRUE(listenerPolling(1));
  answer(c.text);
  engine.runFrames(1);
  EXPECT_EQ(SimulatedRemoteConfig::instance().Info().lastFetchStatus, c.status) << c.what;
  EXPECT_EQ(SimulatedRemoteConfig::activationCount(), c.status == SimulatedRemoteConfig::Success ? 1 : 0);
  EXPECT_EQ(listenerPolling(1), c.status != SimulatedRemoteConfig::Success) << c.what;
  EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValue("guide_rate", 0.6f), c.guideRate) << c.what;
  EXPECT_EQ(log.contains("remote values not used: remote.json"), c.warned) << c.what;
  EXPECT_EQ(asked, 1) << "one fetch per run";
}

// A null entry must not spoil the others, and an unquoted number is taken as its text. Only text
// that arrived and cannot be used is warned about; a failed request stays silent. Valid JSON that
// is not an object counts as unusable too.
INSTANTIATE_TEST_SUITE_P(
    Answers, RealServerTest,
    ::testing::Values(ServerAnswer{"values", R"({"guide_rate": "0.3", "game_mode": null})", 0.3f, 0, false},
                      ServerAnswer{"a number as written", R"({"guide_rate": 0.25})", 0.25f, 0, false},
                      ServerAnswer{"request failed", std::nullopt, 0.6f, 1, false},
                      ServerAnswer{"not JSON", R"({"guide_rate": )", 0.6f, 1, true},
                      ServerAnswer{"not an object", "[0.3]", 0.6f, 1, true}));

// A tuning value outside its sane range (a scale of 0 or below stalls the first game, a
// spawn time of 0 spawns a balloon every frame) reads as the default, with a warning
// naming the key; values inside pass as they are.
TEST_F(RemoteConfigStartTest, AValueOutsideItsRangeGivesTheDefaultWithAWarning) {
  struct Case {
    const char* value;
    float answer;
    bool warned;
  };
  makeRemoteConfig();
  engine.runFrames(8);
  const Case cases[] = {{"-1", 0.77f, true}, {"1e-20", 0.77f, true}, {"0", 0.77f, true}, {"50", 0.77f, true},
                        {"0.3", 0.3f, false}, {"1.2", 1.2f, false}, {"2", 2.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SimulatedRemoteConfig::setActiveValue("balloon_scale", c.value);
    log.clear();
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloatValueWithin("balloon_scale", 0.77f, 0.3f, 2.0f), c.answer);
    EXPECT_EQ(log.contains("remote value balloon_scale"), c.warned);
  }
}
