// What a run prints on its terminal: warnings and errors (prefixed on screen), every line
// with --verbose, and nothing once the echo is gone.
#include "app/terminal_echo.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"

namespace {

using letterloft::TerminalEcho;

void logOneOfEach() {
  engine::Debug::Log("banner loaded");
  engine::Debug::LogWarning("no sound device");
  engine::Debug::LogError("cannot write the settings");
}

TEST(TerminalEchoTest, ShowsWhatTheRunAsksFor) {
  struct Case {
    const char* what;
    bool verbose, prefix;
    const char* expected;
  };
  const Case cases[] = {
      {"quiet, on screen", false, true, "Warning: no sound device\nError: cannot write the settings\n"},
      {"quiet, headless", false, false, "no sound device\ncannot write the settings\n"},
      {"verbose", true, true,
       "banner loaded\nWarning: no sound device\nError: cannot write the settings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    {
      TerminalEcho echo(err, c.verbose, c.prefix);
      logOneOfEach();
    }
    EXPECT_EQ(err.str(), c.expected);
  }
}

TEST(TerminalEchoTest, TheLogFileSinksStillGetEveryLine) {
  std::ostringstream err;
  engine::LogCapture all;
  {
    TerminalEcho echo(err, false, true);
    logOneOfEach();
  }
  EXPECT_TRUE(all.contains("banner loaded"));
  EXPECT_EQ(all.lines().size(), 3u);
  engine::Debug::setEcho(false);  // the echo's end turned stderr back on
  engine::Debug::LogWarning("after the echo");
  engine::Debug::setEcho(true);
  EXPECT_EQ(err.str().find("after the echo"), std::string::npos);
}

}  // namespace
