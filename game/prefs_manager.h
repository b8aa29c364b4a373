#pragma once
// Typed accessors of the player's stored progress (engine::Prefs). Values are read from
// the store at every call; nothing is cached.
//
// Every stored key of the game, with its type and default when absent:
//   "level"                              int    0  the player's level, from 0 (negative reads 0)
//   "high_score"                         int    0  best score (ScoreBoard)
//   "ad_status"                          int    0  no-ads status; read, never written here
//   "one_shot" + flag key                int    0  one-shot flags, set when exactly 1 (FlagShip)
//   colour name + "power"                float  0  a power-up meter's saved charge
//   "enabled_" + colour name             int    1  balloons may take that colour (dev toggle)
//   "game_mode"                          int    0  1 selects the endless mode (dev toggle)
//   "sound", "vibration"                 int    1  the player's switches; 0 is off
//   "theme", "theme_progress", "boss_level"         int    0
//   "ProfileName", "Bot1Name", "Bot2Name"           string ""
//   "Bot1Skin", "Bot2Skin"                          int    0
// The colour names are the BallonColor member names: Red, Orange, Purple, Blue.
#include <string>

#include "game/game.h"

namespace letterloft {

class PrefsManager {
 public:
  PrefsManager() = delete;

  static constexpr const char* kLevel = "level";
  static constexpr const char* kAdStatus = "ad_status";
  // The player's switches on the pause screen.
  static constexpr const char* kSound = "sound";
  static constexpr const char* kVibration = "vibration";
  // Owned by the score board and the developer toggles, which use the store directly.
  static constexpr const char* kHighScore = "high_score";
  static constexpr const char* kGameMode = "game_mode";
  static constexpr const char* kTheme = "theme";
  static constexpr const char* kThemeProgress = "theme_progress";
  static constexpr const char* kBossLevel = "boss_level";
  static constexpr const char* kProfileName = "ProfileName";
  // The language the player chose on the start screen (a language code); none before.
  static constexpr const char* kLanguage = "language";
  static constexpr const char* kBot1Name = "Bot1Name";
  static constexpr const char* kBot2Name = "Bot2Name";
  static constexpr const char* kBot1Skin = "Bot1Skin";
  static constexpr const char* kBot2Skin = "Bot2Skin";

  // The highest level stored: far beyond any real play (years of a level a minute), and
  // far enough below the int limit that no sum of levels overflows.
  static constexpr int kMaxLevel = 1'000'000;

  // The stored level, from 0 to kMaxLevel (a stored negative value reads 0, a larger one
  // kMaxLevel).
  [[nodiscard]] static int GetLevel();
  // Stores the level, at most kMaxLevel.
  static void SetLevel(int level);
  // Stores GetLevel() + amount (within 0..kMaxLevel), then reports the new level to the
  // analytics milestones.
  static void AddLevel(int amount);
  // Stores GetLevel() + 1; the argument is not used.
  static void OnLevelEnd(int level);

  [[nodiscard]] static int GetNoAd();
  // True exactly when the no-ads status is 1.
  [[nodiscard]] static bool HasNoAds();

  // The sound effects and the vibrations: on unless stored as 0.
  [[nodiscard]] static bool GetSound();
  static void SetSound(bool on);
  [[nodiscard]] static bool GetVibration();
  static void SetVibration(bool on);

  [[nodiscard]] static int GetTheme();
  static void SetTheme(int t);
  [[nodiscard]] static int GetThemeProgress();
  static void UnlockTheme();
  [[nodiscard]] static int GetBossLevel();
  static void SetBossLevel(int value);
  static void NextBoss();

  [[nodiscard]] static std::string GetLanguage();
  static void SetLanguage(const std::string& code);
  [[nodiscard]] static std::string GetProfileName();
  static void SetProfileName(const std::string& name);
  [[nodiscard]] static std::string GetBot1Name();
  static void SetBot1Name(const std::string& name);
  [[nodiscard]] static std::string GetBot2Name();
  static void SetBot2Name(const std::string& name);
  [[nodiscard]] static int GetBot1Skin();
  static void SetBot1Skin(int id);
  [[nodiscard]] static int GetBot2Skin();
  static void SetBot2Skin(int id);

  // Run once the store is open, before the game reads it: a known key stored with another
  // type, or a level beyond kMaxLevel, is logged and moved aside to "<key>.aside" (then
  // "<key>.aside-2", ...) with its type and value, every other key left as it is; the
  // level then reads its default (another type) or kMaxLevel (too large).
  static void CheckStoredValues();

  // The enumeration name of a colour, as stored keys spell it ("Red", "Orange", ...).
  [[nodiscard]] static std::string ColorName(BallonColor color);
  // A power-up meter's saved charge key: colour name + "power" ("Redpower").
  [[nodiscard]] static std::string PowerKey(BallonColor color);
  // A developer colour toggle's key: "enabled_" + colour name ("enabled_Red").
  [[nodiscard]] static std::string EnabledKey(BallonColor color);
};

}  // namespace letterloft
