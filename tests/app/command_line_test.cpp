#include "app/command_line.h"

#include <gtest/gtest.h>

using letterloft::Options;
using letterloft::parseCommandLine;
using letterloft::UsageError;

TEST(CommandLineTest, AcceptsKnownOptions) {
  auto r = parseCommandLine({"--headless", "--seed", "42", "--data-dir=/tmp/x", "--duration", "2.5"});
  ASSERT_TRUE(std::holds_alternative<Options>(r));
  const auto& o = std::get<Options>(r);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_DOUBLE_EQ(*o.duration, 2.5);
}

TEST(CommandLineTest, RejectsBadInputNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "\"-3\""},
      {{"--seed", "12abc"}, "\"12abc\""},
      {{"--duration", "-1"}, "--duration"},
      {{"--duration", "nan"}, "--duration"},
      {{"--data-dir="}, "--data-dir"},
  };
  for (const auto& c : cases) {
    auto r = parseCommandLine(c.args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << c.args[0];
    EXPECT_NE(std::get<UsageError>(r).message.find(c.mentions), std::string::npos) << std::get<UsageError>(r).message;
  }
}
