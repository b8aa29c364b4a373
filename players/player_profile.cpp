#include "players/player_profile.h"

namespace letterloft {

namespace {

// clang-format off
constexpr PlayerProfile kProfiles[] = {
  //  name      common  len    see: base /letter spread  pause: min   max   slip  wrong  skip  score
  {"novice",   true,   3, 5,       2.0f,  0.9f,  0.3f,        0.8f, 2.0f, 0.12f, 0.12f, 0.3f, 0.15f},
  {"casual",   true,   3, 7,       1.2f,  0.5f,  0.3f,        0.45f, 1.3f, 0.06f, 0.05f, 0.75f, 0.5f},
  {"expert",   false,  3, 7,       0.5f,  0.25f, 0.3f,        0.25f, 0.6f, 0.02f, 0.01f, 1.0f, 0.9f},
};
// clang-format on
constexpr std::size_t kDefault = 1;

}  // namespace

std::span<const PlayerProfile> playerProfiles() { return kProfiles; }

std::optional<PlayerProfile> findPlayerProfile(std::string_view name) {
  for (const PlayerProfile& p : kProfiles)
    if (p.name == name) return p;
  return std::nullopt;
}

const PlayerProfile& defaultPlayerProfile() { return kProfiles[kDefault]; }

std::string playerProfileNames() {
  std::string out;
  for (const PlayerProfile& p : kProfiles) {
    if (!out.empty()) out += ", ";
    out += p.name;
  }
  return out;
}

}  // namespace letterloft
