// The stored keys of the game checked at start: one stored with another type than the
// game reads is logged and moved aside, value and type kept, every other key left as it
// is; so is a level above the bound, which then plays at the bound.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/game_fixture.h"
#include "game/prefs_manager.h"

namespace game_test {
namespace {

using engine::PrefValue;
using engine::Prefs;
using letterloft::PrefsManager;
using Values = std::map<std::string, PrefValue>;

// Each test fills the preferences through check(), which wipes them first, stores a map of typed
// values, runs the check and hands back the warnings it logged. The test then compares the whole
// store with the map it expects. Since map equality covers keys, types and values together, one
// comparison shows that a moved key is gone from its old name, that its copy is unaltered and that
// no neighbour was touched.
class StoredValuesCheckTest : public GameTest {
 protected:
  // Stores `values`, checks them and answers the warnings logged.
  std::vector<std::string> check(const Values& values) {
    Prefs::DeleteAll();
    for (const auto& [key, value] : values) {
      // get_if answers null for a type the variant does not hold, so a value goes only through the
      // setter of its own type.
      if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
      if (const auto* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
    }
    std::vector<std::string> warnings;
    // The sink writes into a local vector through a reference, so it has to be removed before
    // check() returns.
    const auto sink = engine::Debug::addSink([&](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    PrefsManager::CheckStoredValues();
    engine::Debug::removeSink(sink);
    return warnings;
  }
};

TEST_F(StoredValuesCheckTest, AKeyOfAnotherTypeIsMovedAsideAndTheRestKept) {
  // "level.aside" is already taken here, which forces the level case on to "level.aside-2".
  // "volume" is text here and a float in the last test, and neither is reported.
  const Values others = {{"high_score", 40}, {"Bluepower", 2.5f}, {"volume", std::string("loud")},
                         {"level.aside", std::string("from before")}};
  struct Case {
    std::string key;
    PrefValue stored;
    const char* mentions;
  };
  const Case cases[] = {
      {"level", 12.0f, "Stored \"level\" is a float (12), expected an int; kept it as \"level.aside-2\""},
      {"ad_status", std::string("1"), "Stored \"ad_status\" is a string (\"1\"), expected an int"},
      {"Redpower", 3, "Stored \"Redpower\" is an int (3), expected a float"},
      {"one_shottutorial_1", 1.0f, "\"one_shottutorial_1\" is a float"},
      {"enabled_Red", std::string("yes"), "\"enabled_Red\" is a string"},
      {"ProfileName", 4, "\"ProfileName\" is an int (4), expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Values values = others;
    values[c.key] = c.stored;
    const auto warnings = check(values);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.mentions), std::string::npos) << warnings[0];
    Values expected = others;
    // The expected map has no entry under the key itself, so a copy that left the original in
    // place would fail.
    expected[c.key == "level" ? "level.aside-2" : c.key + ".aside"] = c.stored;
    EXPECT_EQ(Prefs::all(), expected);
  }
  // The last case stored no level, so this reads what a missing key gives.
  EXPECT_EQ(PrefsManager::GetLevel(), 0);
}

TEST_F(StoredValuesCheckTest, ALevelAboveTheBoundIsKeptAsideAndPlaysAtTheBound) {
  auto warnings = check({{"level", INT_MAX}, {"high_score", 7}});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Stored \"level\" 2147483647 is above the highest level 1000000"), std::string::npos)
      << warnings[0];
  // The type is right and only the size is wrong: the stored level is lowered to the bound while
  // 2147483647 survives in the copy.
  EXPECT_EQ(Prefs::all(), (Values{{"level", PrefsManager::kMaxLevel}, {"level.aside", INT_MAX}, {"high_score", 7}}));
  PrefsManager::AddLevel(1);
  EXPECT_EQ(PrefsManager::GetLevel(), PrefsManager::kMaxLevel);
}

TEST_F(StoredValuesCheckTest, ValuesAsTheGameStoresThemAreLeftAlone) {
  // The level sits exactly on the bound, which still counts as allowed. The negative boss_level
  // and the unrelated key must pass without a warning too.
  const Values good = {{"level", PrefsManager::kMaxLevel}, {"Orangepower", 1.0f}, {"one_shottutorial_2", 1},
                       {"game_mode", 1}, {"Bot1Name", std::string("Ada")}, {"boss_level", -5},
                       {"someone_elses", std::string("x")}, {"volume", 0.5f}};
  EXPECT_TRUE(check(good).empty());
  EXPECT_EQ(Prefs::all(), good);
  EXPECT_FALSE(Prefs::HasKey("level.aside"));
}

}  // namespace
}  // namespace game_test
