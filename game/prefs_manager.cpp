/*
 * Turns typed calls into reads and writes of engine::Prefs under the class's key constants. Level
 * reads are bounded, while the calls that advance a level, theme or boss read the stored value,
 * add to it and write it back. The colour keys are built from the names in kPowerColors, so stored
 * data depends on that table's spelling.
 */
#include "game/prefs_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/power_colors.h"
#include "services/analytics.h"

namespace letterloft {

using engine::Prefs;

namespace {

// Takes a long long so that a sum is bounded before it is narrowed: 1,000,000 plus 2,147,483,647
// gives 1,000,000 instead of overflowing int.
int boundedLevel(long long level) { return static_cast<int>(std::clamp<long long>(level, 0, PrefsManager::kMaxLevel)); }

}  // namespace

int PrefsManager::GetLevel() { return boundedLevel(Prefs::GetInt(kLevel, 0)); }

// Limits only the top; a negative level is stored as given, and GetLevel reads it as 0.
void PrefsManager::SetLevel(int level) { Prefs::SetInt(kLevel, std::min(level, kMaxLevel)); }

void PrefsManager::AddLevel(int amount) {
  // An amount below minus the level stops at 0: level 3 with -5 stores 0.
  SetLevel(boundedLevel(static_cast<long long>(GetLevel()) + amount));
  Analytics::LevelReached();
}

// At kMaxLevel the sum is cut back by SetLevel, so the level stays put. Unlike AddLevel, this
// makes no Analytics call.
void PrefsManager::OnLevelEnd(int /*level*/) { SetLevel(GetLevel() + 1); }

int PrefsManager::GetNoAd() { return Prefs::GetInt(kAdStatus, 0); }

bool PrefsManager::HasNoAds() { return GetNoAd() == 1; }

bool PrefsManager::GetSound() { return Prefs::GetInt(kSound, 1) != 0; }
void PrefsManager::SetSound(bool on) { Prefs::SetInt(kSound, on ? 1 : 0); }
bool PrefsManager::GetVibration() { return Prefs::GetInt(kVibration, 1) != 0; }
void PrefsManager::SetVibration(bool on) { Prefs::SetInt(kVibration, on ? 1 : 0); }

int PrefsManager::GetTheme() { return Prefs::GetInt(kTheme, 0); }
void PrefsManager::SetTheme(int t) { Prefs::SetInt(kTheme, t); }
int PrefsManager::GetThemeProgress() { return Prefs::GetInt(kThemeProgress, 0); }
void PrefsManager::UnlockTheme() { Prefs::SetInt(kThemeProgress, GetThemeProgress() + 1); }
int PrefsManager::GetBossLevel() { return Prefs::GetInt(kBossLevel, 0); }
void PrefsManager::SetBossLevel(int value) { Prefs::SetInt(kBossLevel, value); }
void PrefsManager::NextBoss() { SetBossLevel(GetBossLevel() + 1); }

std::string PrefsManager::GetLanguage() { return Prefs::GetString(kLanguage, ""); }
void PrefsManager::SetLanguage(const std::string& code) { Prefs::SetString(kLanguage, code); }
std::string PrefsManager::GetProfileName() { return Prefs::GetString(kProfileName, ""); }
void PrefsManager::SetProfileName(const std::string& name) { Prefs::SetString(kProfileName, name); }
std::string PrefsManager::GetBot1Name() { return Prefs::GetString(kBot1Name, ""); }
void PrefsManager::SetBot1Name(const std::string& name) { Prefs::SetString(kBot1Name, name); }
std::string PrefsManager::GetBot2Name() { return Prefs::GetString(kBot2Name, ""); }
void PrefsManager::SetBot2Name(const std::string& name) { Prefs::SetString(kBot2Name, name); }
int PrefsManager::GetBot1Skin() { return Prefs::GetInt(kBot1Skin, 0); }
void PrefsManager::SetBot1Skin(int id) { Prefs::SetInt(kBot1Skin, id); }
int PrefsManager::GetBot2Skin() { return Prefs::GetInt(kBot2Skin, 0); }
void PrefsManager::SetBot2Skin(int id) { Prefs::SetInt(kBot2Skin, id); }

// Renaming a row changes both keys built below, so values saved under the old name would no longer
// be found.
std::string PrefsManager::ColorName(BallonColor color) { return powerColor(color).name; }

std::string PrefsManager::PowerKey(BallonColor color) { return ColorName(color) + "power"; }

std::string PrefsManager::EnabledKey(BallonColor color) { return "enabled_" + ColorName(color); }

}  // namespace letterloft
