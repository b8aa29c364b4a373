// The log file goes on after a write error once writing works again, and says how many
// lines were lost.
#include "app/log_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <thread>

#include "app_fixture.h"

namespace {

namespace fs = std::filesystem;

// A full disk, as the file size limit gives it (writes fail with EFBIG).
TEST(LogFileTest, TheLogReopensOnceWritingWorksAgain) {
  const fs::path dir = app_test::freshDir();
  const fs::path path = dir / "letterloft.log";
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  {
    letterloft::LogFile log(path);
    log.append("first");
    rlimit tight = saved;
    tight.rlim_cur = 6;  // "first\n" and nothing more
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    log.append("lost one");
    log.append("lost two");
    EXPECT_EQ(log.linesLost(), 2u);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    log.append("too soon");  // within a second of the failure: not tried
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    log.append("back");
    EXPECT_EQ(log.linesLost(), 0u);
  }
  ::signal(SIGXFSZ, SIG_DFL);
  const std::string text = app_test::readFile(path);
  EXPECT_EQ(text.rfind("first\n", 0), 0u) << text;
  EXPECT_NE(text.find("(3 earlier log lines could not be written: File too large)\nback\n"), std::string::npos)
      << text;
}

}  // namespace
