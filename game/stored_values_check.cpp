// PrefsManager::CheckStoredValues: the stored keys of the game against their types and the
// level's bound, before the game reads them.
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/power_colors.h"
#include "game/prefs_manager.h"

namespace letterloft {

namespace {

using engine::PrefValue;
using engine::Prefs;

const char* typeName(std::size_t index) { return index == 0 ? "an int" : index == 1 ? "a float" : "a string"; }

std::string valueText(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, *f).ptr);
  }
  return "\"" + std::get<std::string>(v) + "\"";
}

// The type a key of the game is stored with: 0 int, 1 float, 2 string; -1 for a key the
// game does not know (another part's, or a moved-aside one), which is left alone.
int expectedType(std::string_view key) {
  for (const char* k : {PrefsManager::kLevel, PrefsManager::kHighScore, PrefsManager::kAdStatus,
                        PrefsManager::kGameMode, PrefsManager::kTheme, PrefsManager::kThemeProgress,
                        PrefsManager::kBossLevel, PrefsManager::kBot1Skin, PrefsManager::kBot2Skin,
                        PrefsManager::kSound, PrefsManager::kVibration})
    if (key == k) return 0;
  for (const char* k : {PrefsManager::kProfileName, PrefsManager::kBot1Name,
                        PrefsManager::kBot2Name, PrefsManager::kLanguage})
    if (key == k) return 2;
  if (key.find('.') != std::string_view::npos) return -1;
  if (key.starts_with("one_shot") || key.starts_with("enabled_")) return 0;
  for (const PowerColor& p : kPowerColors)
    if (key == PrefsManager::PowerKey(p.color)) return 1;
  return -1;
}

// The first free "<key>.aside[-n]".
std::string asideKey(const std::string& key) {
  std::string aside = key + ".aside";
  for (int n = 2; Prefs::HasKey(aside); ++n) aside = key + ".aside-" + std::to_string(n);
  return aside;
}

// Moves the value of `key` to its aside key, type and all; answers the aside key.
std::string moveAside(const std::string& key, const PrefValue& value) {
  const std::string aside = asideKey(key);
  if (const int* i = std::get_if<int>(&value))
    Prefs::SetInt(aside, *i);
  else if (const float* f = std::get_if<float>(&value))
    Prefs::SetFloat(aside, *f);
  else
    Prefs::SetString(aside, std::get<std::string>(value));
  Prefs::DeleteKey(key);
  return aside;
}

}  // namespace

void PrefsManager::CheckStoredValues() {
  std::vector<std::pair<std::string, PrefValue>> wrongType;
  for (const auto& [key, value] : Prefs::all()) {
    const int expected = expectedType(key);
    if (expected >= 0 && static_cast<int>(value.index()) != expected) wrongType.emplace_back(key, value);
  }
  for (const auto& [key, value] : wrongType) {
    const std::string aside = moveAside(key, value);
    engine::Debug::LogWarning("Stored \"" + key + "\" is " + typeName(value.index()) + " (" + valueText(value) +
                              "), expected " + typeName(static_cast<std::size_t>(expectedType(key))) +
                              "; kept it as \"" + aside + "\" and reading the default");
  }
  const int stored = Prefs::GetInt(kLevel, 0);
  if (stored <= kMaxLevel) return;
  const std::string aside = moveAside(kLevel, stored);
  Prefs::SetInt(kLevel, kMaxLevel);
  engine::Debug::LogWarning("Stored \"level\" " + std::to_string(stored) + " is above the highest level " +
                            std::to_string(kMaxLevel) + "; kept it as \"" + aside + "\" and playing level " +
                            std::to_string(kMaxLevel));
}

}  // namespace letterloft
