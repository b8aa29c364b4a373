/*
 * Checks how command-line words become either Options or a UsageError, and that the error text
 * names what was wrong. Most tests run a table of argument lists through parseCommandLine and look
 * for a fragment of the message, so the rest of the wording can change freely. Results are
 * variants, so a test establishes which alternative it holds before reading further. The --pref
 * values are also tested directly through parsePrefOption, and the help text is compared with the
 * option table that describes the options.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

using letterloft::Options;
using letterloft::parseCommandLine;
using letterloft::parsePrefOption;
using letterloft::PrefSetting;
using letterloft::UsageError;

namespace {
// Lines of `text` that list `option`: they start with two spaces and the option's name.
std::size_t linesListing(const std::string& text, const std::string& option) {
  std::size_t n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // starts-with test. A mention of the option inside another row's help does not count.
    if (line.rfind("  " + option, 0) != 0) continue;
    // The character after the name tells a whole name from a prefix: for "--remote", the line of
    // "--remote-active" has '-' here and is not counted. The 2 is the indent, and a line that ends
    // with the name counts as if a space followed.
    const char next = line.size() > option.size() + 2 ? line[option.size() + 2] : ' ';
    n += next == ' ' || next == ',' || next == '[';
  }
  return n;
}
}  // namespace

TEST(CommandLineTest, AcceptsKnownOptions) {
  // Mixes the two spellings, a value as the next word and a value after '='. In
  // "--remote=guide_rate=" only the first '=' belongs to the option; the second stays in the
  // value.
  auto r = parseCommandLine({"--headless", "--seed", "42", "--data-dir=/tmp/x", "--duration", "2.5",
                             "--autoplay", "--script", "s.txt", "--trace=t.jsonl", "--pref",
                             "level=3", "--pref=name=\"Ada\"", "--remote", "game_mode=endless",
                             "--remote=guide_rate=", "--android-sdk", "25"});
  // The streamed message is evaluated only when the assertion fails, which is when the result does
  // hold a UsageError.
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
  // Remotes stay as raw KEY=VALUE text and may have an empty value, while prefs are split into a
  // key and a typed value.
  EXPECT_EQ(o.remotes, (std::vector<std::string>{"game_mode=endless", "guide_rate="}));
  EXPECT_EQ(o.androidSdk, 25);
  for (const char* kind : {"gl", "software"})
    EXPECT_EQ(std::get<Options>(parseCommandLine({"--renderer", kind})).renderer, kind);
  // Without the option the renderer stays unset, so later code can tell no choice from an explicit
  // one.
  EXPECT_FALSE(std::get<Options>(parseCommandLine({})).renderer);
}

TEST(CommandLineTest, AcceptsTheSimulatedDeviceAndAdNetwork) {
  // The safe area ends at 0 + 2220, within the screen height of 2340, so the two options agree.
  // The 0 for --ad-expire shows that zero seconds is a valid time.
  auto r =
      parseCommandLine({"--dev", "--screen", "1080x2340", "--safe-area=0,0,1080,2220", "--dpi",
                        "409.4,411", "--offline", "--ad-fill", "0.5", "--ad-latency=2", "--ad-fail",
                        "banner,rewarded-play", "--ad-expire", "0", "--ad-reward-seconds", "3"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<UsageError>(r).message;
  const auto& o = std::get<Options>(r);
  EXPECT_TRUE(o.dev);
  // Stops the test if one is unset, because the lines below dereference all three.
  ASSERT_TRUE(o.screen && o.safeArea && o.dpi);
  EXPECT_EQ(o.screen->width, 1080);
  EXPECT_EQ(o.screen->height, 2340);
  EXPECT_FLOAT_EQ(o.safeArea->height, 2220);
  EXPECT_FLOAT_EQ(o.dpi->x, 409.4f);
  EXPECT_FLOAT_EQ(o.dpi->y, 411);
  EXPECT_TRUE(o.ads.offline);
  EXPECT_FLOAT_EQ(*o.ads.fill, 0.5f);
  EXPECT_FLOAT_EQ(*o.ads.latency, 2);
  EXPECT_FLOAT_EQ(*o.ads.expire, 0);
  EXPECT_FLOAT_EQ(*o.ads.rewardSeconds, 3);
  EXPECT_EQ(o.ads.fail, (std::vector<std::string>{"banner", "rewarded-play"}));
}

TEST(CommandLineTest, RejectsBadInputNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Some rows add options so that the intended check is the one that fails: "--script=" comes with
  // --headless, so the empty path is at fault. The safe area starting at 100 with height 1900 ends
  // at 2000, past the screen's 1920. "software" is a valid renderer, refused there only because
  // --headless is present.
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
      {{"--remote-active", "=30"}, "--remote-active expects KEY=VALUE"},
      {{"--headless", "--script="}, "--script"},
      {{"--script", "s.txt"}, "--script needs --headless"},
      {{"--trace", "t.jsonl"}, "--trace needs --headless"},
      {{"--android-sdk", "0"}, "--android-sdk expects an API level"},
      {{"--screen", "1080"}, "--screen expects WIDTHxHEIGHT"},
      {{"--screen", "0x1920"}, "\"0x1920\""},
      {{"--screen", "1080x1920x3"}, "--screen"},
      {{"--safe-area", "0,0,1080"}, "--safe-area expects X,Y,WIDTH,HEIGHT"},
      {{"--safe-area", "0,-1,1080,1800"}, "\"0,-1,1080,1800\""},
      {{"--safe-area", "0,0,0,1800"}, "--safe-area"},
      {{"--screen", "1080x1920", "--safe-area", "0,100,1080,1900"}, "inside the --screen size"},
      {{"--dpi", "420"}, "--dpi expects XDPI,YDPI"},
      {{"--dpi", "420,inf"}, "--dpi"},
      {{"--ad-fill", "1.5"}, "--ad-fill expects a chance from 0 to 1"},
      {{"--ad-fill", "nan"}, "--ad-fill"},
      {{"--ad-latency", "-2"}, "--ad-latency expects a number of seconds"},
      {{"--ad-fail", "banner,video"}, "\"video\""},
      {{"--ad-fail", ""}, "--ad-fail"},
      {{"--ad-reward-seconds", "x"}, "--ad-reward-seconds"},
      {{"--renderer", "opengl"}, "--renderer expects gl or software, got \"opengl\""},
      {{"--headless", "--renderer", "software"}, "--renderer is for a window"},
  };
  for (const auto& c : cases) {
    auto r = parseCommandLine(c.args);
    // A fatal check: std::get below would throw on the wrong alternative. The rows after a failing
    // one are not run.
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

  // In the last row the final quote is escaped, so it belongs to the text and the string is never
  // closed. "nan.0" has a decimal point but is still not a number.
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
    // The parser is given only the KEY=VALUE text, yet its message must name the option the text
    // came from.
    EXPECT_NE(std::get<UsageError>(r).message.find("--pref"), std::string::npos) << b;
  }
}

TEST(CommandLineTest, AScreenshotNeedsItsTimeWithinTheRun) {
  auto r = parseCommandLine({"--screenshot", "shot.png", "--at=7.5", "--duration", "8"});
  ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<UsageError>(r).message;
  EXPECT_EQ(std::get<Options>(r).screenshot, "shot.png");
  EXPECT_DOUBLE_EQ(*std::get<Options>(r).screenshotAt, 7.5);
  // A time equal to the duration is accepted: 7 of 7 passes here, while 9 of 8 is refused in the
  // table below.
  EXPECT_TRUE(std::holds_alternative<Options>(
      parseCommandLine({"--headless", "--screenshot=s.png", "--at", "7", "--duration", "7"})));

  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--screenshot", "s.png"}, "--screenshot needs --at"},
      {{"--at", "7"}, "--at needs --screenshot"},
      {{"--screenshot", "s.png", "--at", "9", "--duration", "8"}, "after the end of the run"},
      {{"--screenshot=", "--at", "1"}, "--screenshot expects a file path"},
      {{"--screenshot", "s.png", "--at", "-1"}, "--at expects a number of seconds"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"-x"}, "unknown option \"-x\""},
  };
  for (const auto& c : cases) {
    auto bad = parseCommandLine(c.args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(bad)) << c.args[0];
    EXPECT_NE(std::get<UsageError>(bad).message.find(c.mentions), std::string::npos)
        << std::get<UsageError>(bad).message;
  }
}

// Every row of the table is an option the parser takes, listed once by --help.
TEST(CommandLineTest, EveryOptionInTheTableParsesAndIsListedOnce) {
  const std::string help = letterloft::usageText();
  for (const auto& row : letterloft::optionTable()) {
    const std::string name(row.name);
    std::vector<std::string> args{name};
    // An option that must have a value gets a dummy "x"; one with an optional value is passed
    // alone, since its value can only follow '='.
    if (!row.valueName.empty() && !row.optionalValue()) args.push_back("x");
    auto r = parseCommandLine(args);
    // "x" is no valid value for many options, so an error is allowed here. Only "unknown option"
    // fails, as it would mean the table has a row the parser does not know.
    if (auto* err = std::get_if<UsageError>(&r)) {
      EXPECT_EQ(err->message.find("unknown option"), std::string::npos) << err->message;
    }
    EXPECT_EQ(linesListing(help, name), 1u) << name;
    EXPECT_FALSE(row.help.empty()) << name;
  }
  EXPECT_TRUE(std::get<Options>(parseCommandLine({"-h"})).help);
}

// --autoplay takes an optional skill after '='; alone it plays the default profile.
TEST(CommandLineTest, AutoplayTakesAnOptionalSkill) {
  struct Case {
    std::vector<std::string> args;
    const char* profile;  // the profile played; null: a usage error naming the bad value
  };
  // "--autoplay=" with nothing after the '=' is not an error; it plays the same profile as the
  // bare option.
  const Case cases[] = {
      {{"--autoplay"}, "casual"},
      {{"--autoplay=novice"}, "novice"},
      {{"--autoplay=expert"}, "expert"},
      {{"--autoplay=wizard"}, nullptr},
      {{"--autoplay="}, "casual"},
  };
  for (const auto& c : cases) {
    auto r = parseCommandLine(c.args);
    // The message check names "wizard" literally, so another row with a null profile would need
    // its own expected text.
    if (!c.profile) {
      ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << c.args[0];
      EXPECT_NE(std::get<UsageError>(r).message.find("\"wizard\""), std::string::npos);
      EXPECT_NE(std::get<UsageError>(r).message.find("novice, casual, expert"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Options>(r)) << c.args[0];
    const auto& o = std::get<Options>(r);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(letterloft::autoplayProfile(o).name, c.profile) << c.args[0];
  }
  // A skill goes after '=': a separate word is another option.
  EXPECT_TRUE(std::holds_alternative<UsageError>(parseCommandLine({"--autoplay", "novice"})));
  // The brackets mark the value as optional, and they are why linesListing accepts '[' after a
  // name.
  EXPECT_NE(letterloft::usageText().find("  --autoplay[=SKILL]"), std::string::npos);
}
