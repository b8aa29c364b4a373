// The development log line: colour tag, millisecond stamp, message.
#include "kit/log.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/loop/engine.h"

using kit::Log;

namespace {
// Turns a count of milliseconds since the epoch into the time point that the stamp and line tests
// pass in, which makes their expected text exact. The last test logs through the real clock
// instead, and so matches any three digits.
std::chrono::system_clock::time_point at(long long ms) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}
}  // namespace

TEST(LogTest, StampAlwaysHasThreeDigitsOfMilliseconds) {
  // Only the part below a whole second is shown, so 1'700'000'000'042 leaves 42, padded to 042.
  EXPECT_EQ(Log::Stamp(at(1'700'000'000'042)), ".042");
  EXPECT_EQ(Log::Stamp(at(1'700'000'000'005)), ".005");
  EXPECT_EQ(Log::Stamp(at(1'700'000'000'999)), ".999");
  EXPECT_EQ(Log::Stamp(at(1'700'000'000'000)), ".000");
}

TEST(LogTest, EditorLineWrapsTheStampedMessageInTheDebugColour) {
  engine::Engine engine;
  EXPECT_EQ(Log::EditorLine("spawned", at(42)), "<color=#9999FF>.042: spawned</color>");
  EXPECT_EQ(Log::EditorLine("", at(5)), "<color=#9999FF>.005: </color>");
  // Half of 255 is 127.5, and the fraction is dropped to give 7F. Alpha does not appear in the
  // tag.
  Log::debugLogColor = {1, 0, 0.5f, 1};
  EXPECT_EQ(Log::EditorLine("x", at(0)), "<color=#FF007F>.000: x</color>");
}

TEST(LogTest, EditorLogGoesToTheEngineLogAndPassThroughsLogVerbatim) {
  engine::Engine engine;
  engine::Debug::setEcho(false);
  engine::LogCapture log;
  Log::EditorLog(12);
  Log::EditorLog(true);
  Log::AndroidLog("plain");
  Log::IOSLog(std::string("ios"));
  Log::MethodLog();
  // Five calls give four lines, since MethodLog writes none.
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(
      std::regex_match(log.lines()[0], std::regex(R"(<color=#9999FF>\.\d{3}: 12</color>)")));
  EXPECT_TRUE(
      std::regex_match(log.lines()[1], std::regex(R"(<color=#9999FF>\.\d{3}: True</color>)")));
  EXPECT_EQ(log.lines()[2], "plain");
  EXPECT_EQ(log.lines()[3], "ios");
  engine::Debug::setEcho(true);
}
