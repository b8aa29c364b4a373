// The debug log: verbatim lines to every sink, level prefixes only on the stderr echo,
// captures that clean up after themselves, sinks that outlive static resets, and lines
// from several threads arriving whole.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/static_reset.h"

using namespace engine;

TEST(LogTest, SinksGetVerbatimLinesWithTheirLevel) {
  std::vector<std::pair<LogLevel, std::string>> seen;
  const EventToken token = Debug::addSink([&](LogLevel level, const std::string& line) { seen.emplace_back(level, line); });
  // The capture is a sink of its own beside the one added above, so both must receive the same
  // three lines.
  LogCapture capture;
  Debug::Log("plain");
  Debug::LogWarning("careful: Bölüm");
  // A line break inside a message does not split it: it stays one entry.
  Debug::LogError("two\nlines");
  // The sink writes to the local vector seen by reference, so it has to be removed before the test
  // returns.
  Debug::removeSink(token);
  const std::vector<std::pair<LogLevel, std::string>> expected{
      {LogLevel::Info, "plain"}, {LogLevel::Warning, "careful: Bölüm"}, {LogLevel::Error, "two\nlines"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"plain", "careful: Bölüm", "two\nlines"}));
  EXPECT_TRUE(capture.contains("Bölüm"));
  EXPECT_FALSE(capture.contains("Warning"));
  capture.clear();
  EXPECT_TRUE(capture.lines().empty());
}

TEST(LogTest, EchoPrefixesTheLevelOnStderrOnly) {
  LogCapture capture;
  ::testing::internal::CaptureStderr();
  Debug::Log("info line");
  Debug::LogWarning("warn line");
  Debug::LogError("error line");
  // Turns off the stderr copy only. The muted line is missing from err below but present in the
  // capture.
  Debug::setEcho(false);
  Debug::Log("muted line");
  // The echo setting is static and would stay off for the tests after this one.
  Debug::setEcho(true);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "info line\nWarning: warn line\nError: error line\n");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"info line", "warn line", "error line", "muted line"}));
}

TEST(LogTest, CaptureRemovesItselfAndStaticResetKeepsAppSinks) {
  // Counts are taken relative to this, so sinks that were already installed do not matter.
  const std::size_t before = Debug::onLine().size();
  int appLines = 0;
  // Adds 1 for each line that begins with "after ", so the two such lines logged below make 2.
  const EventToken app = Debug::addSink([&](LogLevel, const std::string& line) { appLines += line.starts_with("after "); });
  {
    LogCapture capture;
    EXPECT_EQ(Debug::onLine().size(), before + 2);
    // Resets run while both sinks are installed. Neither may be dropped, or the counts and
    // captured lines below would fall short.
    StaticReset::runAll();
    capture.clear();
    Debug::Log("after reset");
    EXPECT_EQ(capture.lines().size(), 1u);
  }
  EXPECT_EQ(Debug::onLine().size(), before + 1);
  Debug::Log("after capture");
  EXPECT_EQ(appLines, 2);
  Debug::removeSink(app);
  EXPECT_EQ(Debug::onLine().size(), before);
}

TEST(LogTest, SinkMayLogAndAFailingSinkDoesNotThrowIntoTheCaller) {
  LogCapture capture;
  Debug::setEcho(false);
  bool inside = false;
  const EventToken nested = Debug::addSink([&](LogLevel, const std::string& line) {
    // The sink's own message comes back to it. The flag and the text check end the recursion after
    // one nested line.
    if (inside || line != "outer") return;
    inside = true;
    Debug::Log("inner");  // same thread, lock already held
    inside = false;
  });
  Debug::Log("outer");
  Debug::removeSink(nested);
  const EventToken failing = Debug::addSink([](LogLevel, const std::string&) { throw std::runtime_error("sink broke"); });
  EXPECT_NO_THROW(Debug::LogError("into a broken sink"));
  Debug::removeSink(failing);
  Debug::setEcho(true);
  // The capture was added before the nested sink, so it receives "outer" before that sink logs
  // "inner". The line sent to the throwing sink still reaches the capture.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"outer", "inner", "into a broken sink"}));
}

TEST(LogTest, LinesFromManyThreadsArriveWhole) {
  LogCapture capture;
  Debug::setEcho(false);
  constexpr int kThreads = 4, kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Debug::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  // The capture is read only after every thread has finished, so the 4 x 500 = 2000 lines are
  // complete.
  for (auto& th : threads) th.join();
  Debug::setEcho(true);
  ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kLines));
  // Holds the next line number expected from each thread. Threads may interleave freely, but a
  // lost, torn or reordered line breaks the count of its own thread.
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : capture.lines()) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
    ASSERT_EQ(i, next[static_cast<std::size_t>(t)]++) << "lines of one thread arrive in order";
  }
}
