// The player progress store: every stored key, its type and default, the level's floor
// at 0, and the one-shot flags.
#include "game/prefs_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/prefs.h"
#include "game/flag_ship.h"
#include "game/game_fixture.h"
#include "ui/toggle_listener.h"

namespace game_test {
namespace {

using engine::Prefs;
using letterloft::BallonColor;
using letterloft::FlagShip;
using letterloft::PrefsManager;

constexpr BallonColor kColors[] = {BallonColor::Red, BallonColor::Orange, BallonColor::Purple, BallonColor::Blue};

using PrefsTest = GameTest;

// The fixture opens an empty in-memory store, so each value read here is a default and not
// something left by another test.
TEST_F(PrefsTest, FreshInstallationDefaults) {
  EXPECT_EQ(PrefsManager::GetLevel(), 0);
  EXPECT_EQ(PrefsManager::GetNoAd(), 0);
  EXPECT_FALSE(PrefsManager::HasNoAds());
  for (const char* flag : {FlagShip::TutorialWrite, FlagShip::TutorialProgressBar, FlagShip::TutorialThorn})
    EXPECT_FALSE(FlagShip::GetFlag(flag)) << flag;
  for (BallonColor c : kColors) {
    // A stored charge of 0 would read as 0, so getting the fallback -1 back shows that the key is
    // absent.
    EXPECT_EQ(Prefs::GetFloat(PrefsManager::PowerKey(c), -1), -1) << "no charge stored";
    EXPECT_TRUE(letterloft::ToggleListener::IsEnabled(c));
    EXPECT_FALSE(FlagShip::GetFlag(std::string(FlagShip::PowerupTutorial) + PrefsManager::ColorName(c)));
  }
  EXPECT_EQ(PrefsManager::GetProfileName(), "");
  EXPECT_EQ(PrefsManager::GetBot2Skin(), 0);
  // Reading writes nothing.
  EXPECT_TRUE(Prefs::all().empty());
}

// Saved progress is found by these exact strings, so changing a spelling would make existing saves
// read as defaults. A flag's key is put together from parts: "one_shot", then "power_tutorial",
// then the colour "Orange".
TEST_F(PrefsTest, KeysAreSpelledAsStored) {
  EXPECT_EQ(PrefsManager::PowerKey(BallonColor::Red), "Redpower");
  EXPECT_EQ(PrefsManager::PowerKey(BallonColor::Purple), "Purplepower");
  EXPECT_EQ(PrefsManager::EnabledKey(BallonColor::Blue), "enabled_Blue");
  EXPECT_EQ(PrefsManager::EnabledKey(BallonColor::Orange), "enabled_Orange");
  FlagShip::SetFlag(std::string(FlagShip::PowerupTutorial) + PrefsManager::ColorName(BallonColor::Orange));
  FlagShip::SetFlag("log_level6");
  EXPECT_EQ(Prefs::GetInt("one_shotpower_tutorialOrange", 0), 1);
  EXPECT_EQ(Prefs::GetInt("one_shotlog_level6", 0), 1);
}

// Each accessor pair against its stored key and type.
TEST_F(PrefsTest, AccessorsRoundTripUnderTheirKeys) {
  struct IntCase {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const IntCase ints[] = {
      {"level", PrefsManager::SetLevel, PrefsManager::GetLevel},
      {"theme", PrefsManager::SetTheme, PrefsManager::GetTheme},
      {"boss_level", PrefsManager::SetBossLevel, PrefsManager::GetBossLevel},
      {"Bot1Skin", PrefsManager::SetBot1Skin, PrefsManager::GetBot1Skin},
      {"Bot2Skin", PrefsManager::SetBot2Skin, PrefsManager::GetBot2Skin},
  };
  // The value is read from the store under the literal key before the getter is asked. A setter
  // and getter that agreed on a wrong key would pass the second check but fail the first.
  for (const IntCase& c : ints) {
    c.set(42);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 42) << c.key;
    EXPECT_EQ(c.get(), 42) << c.key;
  }
  struct StringCase {
    const char* key;
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
  };
  const StringCase strings[] = {
      {"ProfileName", PrefsManager::SetProfileName, PrefsManager::GetProfileName},
      {"Bot1Name", PrefsManager::SetBot1Name, PrefsManager::GetBot1Name},
      {"Bot2Name", PrefsManager::SetBot2Name, PrefsManager::GetBot2Name},
  };
  for (const StringCase& c : strings) {
    // Letters outside ASCII and quote marks must come back unchanged, since a player may type
    // either in a name.
    c.set("Çağrı \"1\"");
    EXPECT_EQ(Prefs::GetString(c.key, "-"), "Çağrı \"1\"") << c.key;
    EXPECT_EQ(c.get(), "Çağrı \"1\"") << c.key;
  }
  // The key is absent at first and counts as 0, so two unlocks store 2.
  PrefsManager::UnlockTheme();
  PrefsManager::UnlockTheme();
  EXPECT_EQ(Prefs::GetInt("theme_progress", -1), 2);
  // The loop above left 42 in boss_level, so the next boss is 43; this line depends on running
  // after it.
  PrefsManager::NextBoss();
  EXPECT_EQ(PrefsManager::GetBossLevel(), 43);
  Prefs::SetInt("ad_status", 1);
  EXPECT_TRUE(PrefsManager::HasNoAds());
  // Only exactly 1 means no ads. A 2 is still returned as it stands by GetNoAd(), but HasNoAds()
  // stays false.
  Prefs::SetInt("ad_status", 2);
  EXPECT_EQ(PrefsManager::GetNoAd(), 2);
  EXPECT_FALSE(PrefsManager::HasNoAds());
}

TEST_F(PrefsTest, NegativeLevelReadsZeroAndAddsFromThere) {
  PrefsManager::SetLevel(-5);
  EXPECT_EQ(PrefsManager::GetLevel(), 0);
  // The step is added to the level as read, not as stored: -5 reads as 0, so adding 1 gives 1 and
  // not -4.
  PrefsManager::AddLevel(1);
  EXPECT_EQ(Prefs::GetInt("level", -1), 1);
  PrefsManager::AddLevel(2);
  EXPECT_EQ(PrefsManager::GetLevel(), 3);
  // The 99 is neither stored nor added; ending a level moves the stored level up by one, from 3 to
  // 4.
  PrefsManager::OnLevelEnd(99);
  EXPECT_EQ(PrefsManager::GetLevel(), 4);
}

TEST_F(PrefsTest, LevelOfAnotherTypeReadsAsDefault) {
  // The text "7" is not turned into a number. The level reads as 0, and the next AddLevel replaces
  // the text with the int 1.
  Prefs::SetString("level", "7");
  EXPECT_EQ(PrefsManager::GetLevel(), 0);
  PrefsManager::AddLevel(1);
  EXPECT_EQ(Prefs::GetInt("level", -1), 1);
}

// However large the stored level or the step, the level stays within its bound and no
// sum overflows (a win at the int limit once stored the lowest int).
TEST_F(PrefsTest, LevelStaysWithinItsBoundWithoutOverflow) {
  constexpr int kMax = PrefsManager::kMaxLevel;
  struct Case {
    int stored, add, reads, storedAfter;
  };
  const Case cases[] = {
      {INT_MAX, 1, kMax, kMax}, {kMax, 1, kMax, kMax},        {kMax - 1, 5, kMax - 1, kMax},
      {INT_MIN, 1, 0, 1},       {5, INT_MAX, 5, kMax},        {3, INT_MIN, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.add));
    // Written straight to the store, because SetLevel would cut INT_MAX down to the bound before
    // it could be read. The read is checked first, as AddLevel overwrites the value.
    Prefs::SetInt("level", c.stored);
    EXPECT_EQ(PrefsManager::GetLevel(), c.reads);
    PrefsManager::AddLevel(c.add);
    EXPECT_EQ(Prefs::GetInt("level", -1), c.storedAfter);
  }
  PrefsManager::SetLevel(INT_MAX);
  EXPECT_EQ(Prefs::GetInt("level", -1), kMax);
}

TEST_F(PrefsTest, OneShotFlagsAreSetOnlyByExactlyOne) {
  const std::string key = std::string(FlagShip::keyPrefix) + FlagShip::TutorialThorn;
  EXPECT_EQ(key, "one_shottutorial_3");
  for (int stored : {0, 2, -1, 100}) {
    Prefs::SetInt(key, stored);
    EXPECT_FALSE(FlagShip::GetFlag(FlagShip::TutorialThorn)) << stored;
  }
  Prefs::SetFloat(key, 1.0f);
  EXPECT_FALSE(FlagShip::GetFlag(FlagShip::TutorialThorn)) << "a float 1 is not the int flag";
  // The key holds a float at this point; setting the flag replaces it with the int 1, after which
  // it counts.
  FlagShip::SetFlag(FlagShip::TutorialThorn);
  EXPECT_EQ(Prefs::GetInt(key, 0), 1);
  EXPECT_TRUE(FlagShip::GetFlag(FlagShip::TutorialThorn));
  FlagShip::SetFlag(FlagShip::TutorialThorn);
  EXPECT_TRUE(FlagShip::GetFlag(FlagShip::TutorialThorn)) << "setting again keeps it set";
  EXPECT_FALSE(FlagShip::GetFlag(FlagShip::TutorialWrite)) << "flags are separate";
}

TEST_F(PrefsTest, NumberedFlagsShareTheTextKey) {
  // A number becomes its decimal text, so 7 and "7" name one flag. The sign is part of that text,
  // which keeps -12 apart from 12.
  FlagShip::SetFlag(7);
  EXPECT_TRUE(FlagShip::GetFlag("7"));
  EXPECT_EQ(Prefs::GetInt("one_shot7", 0), 1);
  FlagShip::SetFlag("12");
  EXPECT_TRUE(FlagShip::GetFlag(12));
  EXPECT_FALSE(FlagShip::GetFlag(-12));
}

TEST_F(PrefsTest, ProgressSurvivesARestart) {
  const std::filesystem::path dir = std::filesystem::path(LETTERLOFT_BINARY_DIR) / "test-data" / "prefs_manager_test";
  // A folder left by an interrupted run could still hold level 3, and adding 3 to it would give 6.
  std::filesystem::remove_all(dir);
  Prefs::open(dir / "prefs.txt");
  PrefsManager::AddLevel(3);
  FlagShip::SetFlag(FlagShip::TutorialWrite);
  // The flush puts the values in the file before the store is switched. The empty in-memory store
  // then reads level 0, which shows that the 3 read after reopening comes from the file.
  Prefs::flush();
  Prefs::openInMemory();
  EXPECT_EQ(PrefsManager::GetLevel(), 0);
  Prefs::open(dir / "prefs.txt");
  EXPECT_EQ(PrefsManager::GetLevel(), 3);
  EXPECT_TRUE(FlagShip::GetFlag(FlagShip::TutorialWrite));
  // The store leaves the file before its folder is deleted, so later writes in this process do not
  // go to a removed path.
  Prefs::openInMemory();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game_test
