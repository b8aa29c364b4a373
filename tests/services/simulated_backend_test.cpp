// The simulated back-end SDK's inputs: remote values from --remote options and JSON files,
// and the simulation settings, with errors that name the file, place or option.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "services/simulated/simulated_backend_sdk.h"
#include "services/simulated/simulated_remote_config.h"
#include "services_fixture.h"

using letterloft::RemoteValuesError;
using letterloft::SimulatedBackendSdk;
using letterloft::SimulatedRemoteConfig;
using Values = std::map<std::string, std::string>;

namespace {

class SimulatedBackendTest : public services_test::ServicesTest {
 protected:
  // remove_all on a directory that was not created does nothing, so tests that write no file need
  // no special case.
  ~SimulatedBackendTest() override { std::filesystem::remove_all(_dir); }

  // Binary mode keeps the line ends as given, so the line and column in a parse error can be
  // predicted. The temporary stream closes at the end of its statement, so the file is complete
  // before the path is returned.
  std::string writeFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(_dir);
    const std::string path = (_dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The error's text, or "" when there was none.
  template <class F>
  static std::string errorOf(F f) {
    // Catches what derives from std::exception; anything else would pass through and fail the
    // test.
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

 private:
  // The running test's name is part of the path, so one test's clean-up does not remove another
  // test's files. The name is available here because members are set up while the test's fixture
  // is being constructed.
  std::filesystem::path _dir = std::filesystem::temp_directory_path() /
                               ("svc_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The text is split at the first '=', so "expr=a=b" gives key "expr" and value "a=b". An empty
// value is accepted, an empty key is not.
TEST_F(SimulatedBackendTest, OptionsSetServerValues) {
  SimulatedRemoteConfig::applyOption("game_mode=endless");
  SimulatedRemoteConfig::applyOption("expr=a=b");
  SimulatedRemoteConfig::applyOption("guide_rate=");
  EXPECT_EQ(SimulatedRemoteConfig::serverValues(), (Values{{"expr", "a=b"}, {"game_mode", "endless"}, {"guide_rate", ""}}));
  for (const char* bad : {"noequals", "=value", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(errorOf([&] { SimulatedRemoteConfig::applyOption(bad); }),
              std::string("--remote expects KEY=VALUE, got '") + bad + "'");
  }
}

TEST_F(SimulatedBackendTest, JsonFileKeepsNumbersAsWritten) {
  // Set beforehand so that the null in the file has something to replace: it turns "1" into an
  // empty string and does not skip the key.
  SimulatedRemoteConfig::setValue("rewarded_status", "1");
  const std::string path = writeFile("values.json", R"({
    "game_mode": "endless",
    "guide_rate": 0.60,
    "interstitial_firstlevel": 14,
    "max_spawn_time": 1.5e0,
    "flag": true,
    "rewarded_status": null
  })");
  SimulatedRemoteConfig::loadValuesFile(path);
  // Numbers stay as text: 0.60 keeps its last zero and 1.5e0 its exponent, which a trip through a
  // double would lose.
  EXPECT_EQ(SimulatedRemoteConfig::serverValues(),
            (Values{{"flag", "true"}, {"game_mode", "endless"}, {"guide_rate", "0.60"},
                    {"interstitial_firstlevel", "14"}, {"max_spawn_time", "1.5e0"}, {"rewarded_status", ""}}));
}

TEST_F(SimulatedBackendTest, MalformedJsonNamesTheFileAndPlaceAndChangesNothing) {
  // This value must survive the bad files below. Two of them hold a well-formed "game_mode":
  // "endless" before the error, so a loader that applied values as it read them would be caught.
  SimulatedRemoteConfig::setValue("game_mode", "normal");
  struct Case {
    const char* text;
    const char* expected;  // after the path
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": }", ":3:8: Invalid value."},
      {"{\"game_mode\": \"endless\"", ":1:24: Missing a comma or '}' after an object member."},
      {"[1, 2]", ": expected a JSON object of key -> value at the top level"},
      {"{\"game_mode\": \"endless\", \"x\": [1]}", ": value of \"x\" must be a string, a number, true, false or null"},
      {"{\"a\": 1, \"a\": 2}", ": key \"a\" appears twice"},
      {"{\"\": 1}", ": a key is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = writeFile("bad.json", c.text);
    EXPECT_EQ(errorOf([&] { SimulatedRemoteConfig::loadValuesFile(path); }), path + c.expected);
    EXPECT_EQ(SimulatedRemoteConfig::serverValues(), (Values{{"game_mode", "normal"}}));
  }
  // Writing x.json first makes sure that the directory exists, so the file itself is what cannot
  // be opened.
  const std::string missing = writeFile("x.json", "{}") + ".gone";
  EXPECT_EQ(errorOf([&] { SimulatedRemoteConfig::loadValuesFile(missing); }),
            "remote values file " + missing + ": cannot open: No such file or directory");
}

// A values file nested a million deep is refused with its place, not by overflowing the
// stack, and changes nothing.
TEST_F(SimulatedBackendTest, DeepNestingIsRefusedAndChangesNothing) {
  SimulatedRemoteConfig::setValue("game_mode", "normal");
  constexpr int kDepth = 1000000;
  // The first text is balanced and the second opens braces that are not closed, so neither arrays
  // nor objects may recurse without a limit.
  for (const std::string& text : {"{\"x\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}",
                                  "{\"x\": " + std::string(kDepth, '{')}) {
    const std::string error = errorOf([&] { SimulatedRemoteConfig::loadValuesText(text, "deep.json"); });
    // rfind with position 0 tests for a prefix: the error has to begin with the name given to the
    // text.
    EXPECT_EQ(error.rfind("deep.json", 0), 0u) << error;
    EXPECT_EQ(SimulatedRemoteConfig::serverValues(), (Values{{"game_mode", "normal"}}));
  }
}

TEST_F(SimulatedBackendTest, SimulationSettings) {
  SimulatedBackendSdk::applySimulationSetting("fetch_status=1");
  SimulatedBackendSdk::applySimulationSetting("fetch_latency=0.25");
  SimulatedBackendSdk::applySimulationSetting("read_failure=game_mode");
  SimulatedBackendSdk::applySimulationSetting("dependency_status=4");
  // The failure applies to the named key; the read of another key on the next line still works.
  EXPECT_THROW((void)SimulatedRemoteConfig::instance().GetValue("game_mode"), letterloft::SimulatedSdkError);
  EXPECT_NO_THROW((void)SimulatedRemoteConfig::instance().GetValue("guide_rate"));
  // The number check covers more than the syntax: -1 and inf can both be parsed, yet are refused
  // as a latency. The error must quote the whole option as it was typed.
  for (const char* bad : {"fetch_status=one", "fetch_latency=-1", "fetch_latency=inf", "colour=red", "fetch_status",
                          "read_failure="}) {
    SCOPED_TRACE(bad);
    const std::string error = errorOf([&] { SimulatedBackendSdk::applySimulationSetting(bad); });
    EXPECT_EQ(error.rfind(std::string("--remote-sim '") + bad + "': expected ", 0), 0u) << error;
  }
}

TEST_F(SimulatedBackendTest, ReadsPreferActiveThenDefaultsAndAreReported) {
  std::vector<std::string> heard;
  // The listener also hears reads that fall back to a default or find nothing, with the value that
  // was handed out.
  SimulatedRemoteConfig::onGetValue += [&](const std::string& k, const std::string& v) { heard.push_back(k + "=" + v); };
  SimulatedRemoteConfig::instance().SetDefaults({{"a", "da"}, {"b", "db"}});
  SimulatedRemoteConfig::setActiveValue("a", "va");
  // A server value that has not been made active is not visible to reads, so "b" still gives its
  // default "db". "c" has neither an active value nor a default and reads as an empty string.
  SimulatedRemoteConfig::setValue("b", "server only");
  EXPECT_EQ(SimulatedRemoteConfig::instance().GetValue("a"), "va");
  EXPECT_EQ(SimulatedRemoteConfig::instance().GetValue("b"), "db");
  EXPECT_EQ(SimulatedRemoteConfig::instance().GetValue("c"), "");
  EXPECT_EQ(heard, (std::vector<std::string>{"a=va", "b=db", "c="}));
}

}  // namespace
