#include "app/command_line.h"

#include <gtest/gtest.h>

using letterloft::Options;
using letterloft::parseCommandLine;
using letterloft::parsePrefOption;
using letterloft::PrefSetting;
using letterloft::UsageError;

TEST(CommandLineTest, AcceptsKnownOptions) {
  auto r = parseCommandLine({"--headless", "--seed", "42", "--data-dir=/tmp/x", "--duration", "2.5",
                             "--autoplay", "--script", "s.txt", "--trace=t.jsonl", "--pref",
                             "level=3", "--pref=name=\"Ada\"", "--remote", "game_mode=endless",
                             "--remote=guide_rate=", "--android-sdk", "25"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<UsageError>(r).message;
  const auto& o = std::get<Options>(r);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_DOUBLE_EQ(*o.duration, 2.5);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.trace, "t.jsonl");
  ASSERT_EQ(o.prefs.size(), 2u);
  EXPECT_EQ(o.prefs[0].key, "level");
  EXPECT_EQ(std::get<int>(o.prefs[0].value), 3);
  EXPECT_EQ(std::get<std::string>(o.prefs[1].value), "Ada");
  EXPECT_EQ(o.remotes, (std::vector<std::string>{"game_mode=endless", "guide_rate="}));
  EXPECT_EQ(o.androidSdk, 25);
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
      {{"--headless", "--pref", "level"}, "--pref expects KEY=VALUE"},
      {{"--headless", "--pref", "level=high"}, "--pref level"},
      {{"--headless", "--remote", "=endless"}, "--remote expects KEY=VALUE"},
      {{"--headless", "--remote", "game_mode"}, "\"game_mode\""},
      {{"--headless", "--script="}, "--script"},
      {{"--script", "s.txt"}, "--script needs --headless"},
      {{"--trace", "t.jsonl"}, "--trace needs --headless"},
      {{"--android-sdk", "0"}, "--android-sdk expects an API level"},
  };
  for (const auto& c : cases) {
    auto r = parseCommandLine(c.args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << c.args[0];
    EXPECT_NE(std::get<UsageError>(r).message.find(c.mentions), std::string::npos)
        << std::get<UsageError>(r).message;
  }
}

// A stored setting keeps the type its text spells: the game reads each key as one type,
// and a value of another type reads as the default.
TEST(PrefOptionTest, ValueTypesFollowTheirSpelling) {
  struct Good {
    const char* text;
    const char* key;
    engine::PrefValue value;
  };
  const Good good[] = {
      {"level=12", "level", 12},
      {"level=-4", "level", -4},
      {"volume=0.75", "volume", 0.75f},
      {"big=-1.5e3", "big", -1500.0f},
      {"one=1.", "one", 1.0f},
      {"name=\"Bölüm 1\"", "name", std::string("Bölüm 1")},
      {"name=\"say \\\"hi\\\"\\n\\\\\"", "name", std::string("say \"hi\"\n\\")},
      {"empty=\"\"", "empty", std::string()},
      {"k=\"a=b\"", "k", std::string("a=b")},  // the key stops at the first '='
  };
  for (const auto& g : good) {
    auto r = parsePrefOption(g.text);
    ASSERT_TRUE(std::holds_alternative<PrefSetting>(r))
        << g.text << ": " << std::get<UsageError>(r).message;
    EXPECT_EQ(std::get<PrefSetting>(r).key, g.key) << g.text;
    EXPECT_EQ(std::get<PrefSetting>(r).value, g.value) << g.text;
  }

  const char* bad[] = {
      "level",              // no value
      "=3",                 // no key
      "level=",             // empty value
      "level=high",         // a bare word: strings are quoted
      "level=3x",           // trailing junk
      "level=1e5",          // an exponent without a point is neither integer nor decimal
      "level=99999999999",  // beyond 32 bits
      "volume=3.5e39",      // beyond a float
      "volume=nan.0",
      "name=\"open",       // unterminated
      "name=\"a\"b\"",     // a quote inside
      "name=\"bad \\q\"",  // unknown escape
      "name=\"ends with \\\"",
  };
  for (const char* b : bad) {
    auto r = parsePrefOption(b);
    ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << b;
    EXPECT_NE(std::get<UsageError>(r).message.find("--pref"), std::string::npos) << b;
  }
}
