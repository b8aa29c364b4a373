// SIGINT and SIGTERM end any run as a quit does: the last settings are on disk, the trace
// ends with a whole line, and the exit code tells which signal it was (128 + its number).
// A headless screenshot run with nothing else to wait for ends with its shot.
#include "app/stop_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <cstdlib>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app_fixture.h"
#include "engine/store/prefs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program started with `args`, its output in `dir`, `env` (NAME=VALUE) added.
pid_t start(const std::vector<std::string>& args, const fs::path& dir, const std::vector<std::string>& env = {}) {
  // The parent returns at once with the child's pid; what follows runs only in the child, until
  // execv replaces it with the program.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Descriptors 1 and 2 survive execv, so whatever the program prints lands in these files, which
  // the tests read afterwards.
  const int out = ::open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(out, 1);
  ::dup2(err, 2);
  // putenv keeps the pointer instead of copying the text. That is enough here, since the strings
  // live until execv has passed the environment on.
  for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
  // By convention the first argument is the program's own path, and execv needs a null pointer to
  // end the list. If execv fails, the child leaves with 127 and never returns into the test code.
  std::vector<char*> argv{const_cast<char*>(LETTERLOFT_EXE)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(LETTERLOFT_EXE, argv.data());
  ::_exit(127);
}

// The wait status, or nothing when the program was still running after `limit` (it is
// then killed).
std::optional<int> waitFor(pid_t pid, std::chrono::seconds limit) {
  // The steady clock does not jump when the system time is changed, so the limit holds.
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // With WNOHANG, waitpid returns 0 while the child is still running, and its pid once it has
    // ended.
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(20ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  // The status of a killed child is dropped; the blocking waitpid above only collects it, so that
  // no zombie process remains.
  return std::nullopt;
}

// Polls up to 1500 times, 20 ms apart: about 30 s, plus the time ready() itself takes. False means
// the condition never held.
bool waitUntil(const std::function<bool()>& ready) {
  for (int i = 0; i < 1500; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

TEST(StopSignalsTest, ASignalEndsAnyRunCleanly) {
  struct Case {
    const char* name;
    int signal;
    bool headless;
  };
  const Case cases[] = {
      {"headless-term", SIGTERM, true},
      {"headless-int", SIGINT, true},
      {"screen-int", SIGINT, false},
      {"screen-term", SIGTERM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = app_test::freshDir(c.name);
    const fs::path data = dir / "data", log = data / "letterloft.log", trace = dir / "trace.jsonl";
    std::vector<std::string> args = {"--seed", "3", "--autoplay", "--data-dir", data.string(), "--pref",
                                     "level=3"};
    if (c.headless) args.insert(args.end(), {"--headless", "--trace", trace.string()});
    // No --duration: only the signal ends the run.
    const pid_t pid = start(args, dir, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(data / "settings.txt") && fs::exists(log); }));
    ::kill(pid, c.signal);
    const auto status = waitFor(pid, 60s);
    ASSERT_TRUE(status.has_value()) << "still running after the signal";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(*status), 128 + c.signal);
    const std::string err = app_test::readFile(dir / "stderr.txt");
    EXPECT_NE(err.find(std::string("letterloft: stopped by ") + letterloft::stopSignalName(c.signal)),
              std::string::npos)
        << err;
    // Saved at the end: the stored level, or one the bot has won since (a headless run plays
    // minutes of game between two looks at the folder).
    const engine::PrefValue level = engine::Prefs::parse(app_test::readFile(data / "settings.txt")).at("level");
    ASSERT_TRUE(std::holds_alternative<int>(level));
    EXPECT_GE(std::get<int>(level), 3);
    if (!c.headless) continue;
    const std::string text = app_test::readFile(trace);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the trace ends mid-line";
    EXPECT_EQ(app_test::lines(text).back().back(), '}');
  }
}

TEST(StopSignalsTest, AHeadlessScreenshotRunWithNothingElseToWaitForEndsWithItsShot) {
  const fs::path dir = app_test::freshDir();
  const fs::path shot = dir / "shot.png";
  const pid_t pid = start({"--headless", "--seed", "5", "--data-dir", (dir / "data").string(), "--screenshot",
                           shot.string(), "--at", "6"},
                          dir);
  // The limit is real time, while --at 6 counts the run's own seconds.
  const auto status = waitFor(pid, 60s);
  ASSERT_TRUE(status.has_value()) << "still running a minute after a 6 s shot";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << app_test::readFile(dir / "stderr.txt");
  EXPECT_TRUE(fs::exists(shot));
}

TEST(StopSignalsTest, ASignalBeforeTheShotEndsTheRunWithoutTheMissedShotMessage) {
  const fs::path dir = app_test::freshDir();
  const fs::path data = dir / "data";
  // The shot is set so far ahead that the signal comes first.
  const pid_t pid = start({"--headless", "--autoplay", "--data-dir", data.string(), "--screenshot",
                           (dir / "shot.png").string(), "--at", "1000000"},
                          dir);
  ASSERT_TRUE(waitUntil([&] { return fs::exists(data / "settings.txt"); }));
  ::kill(pid, SIGTERM);
  const auto status = waitFor(pid, 60s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGTERM);
  const std::string err = app_test::readFile(dir / "stderr.txt");
  // The whole text is compared, not searched, so one more line, such as a message about the missed
  // shot, fails the test.
  EXPECT_EQ(err, "letterloft: stopped by SIGTERM\n");
}

// A run stuck in a write (its trace goes into a FIFO whose reader stopped reading) never
// looks at the flag: the first signal still ends it, a few seconds later, and the settings
// of the frames it finished are on disk.
TEST(StopSignalsTest, TheFirstSignalEndsEvenAStuckRun) {
  const fs::path dir = app_test::freshDir();
  const fs::path data = dir / "data", fifo = dir / "trace.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // open, never read
  ASSERT_GE(reader, 0);
  const pid_t pid = start({"--headless", "--autoplay", "--data-dir", data.string(), "--pref", "level=5",
                           "--trace", fifo.string()},
                          dir);
  // The pipe fills; the run then blocks in a write.
  const int capacity = ::fcntl(reader, F_GETPIPE_SZ);
  ASSERT_TRUE(waitUntil([&] {
    int queued = 0;
    return ::ioctl(reader, FIONREAD, &queued) == 0 && queued >= capacity;
  }));
  std::this_thread::sleep_for(100ms);
  ::kill(pid, SIGINT);
  const auto status = waitFor(pid, 30s);
  ::close(reader);
  ASSERT_TRUE(status.has_value()) << "the first signal did not end the run";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT);
  EXPECT_NE(app_test::readFile(dir / "stderr.txt").find("did not stop within 5 s"), std::string::npos);
  // The bot may have won levels meanwhile; what was stored is whole.
  EXPECT_GE(std::get<int>(engine::Prefs::parse(app_test::readFile(data / "settings.txt")).at("level")), 5);
}

}  // namespace
