#pragma once
// The simulated players' skills, as one table of numbers: what a player knows, how fast
// it sees a word and presses, how often it slips. The bot reads only these numbers; no
// skill has code of its own.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace letterloft {

struct PlayerProfile {
  std::string_view name;

  // Words it knows: those of `shortest`..`longest` letters, either only the common ones
  // (those the letter trees hold) or the whole accepted list.
  bool commonOnly = true;
  int shortest = 3;
  int longest = 7;

  // Seeing a word: seconds of real time from the moment a word it knows can be spelt to
  // its first press, seeBase + seePerLetter x the word's length, times a draw in
  // [1 - seeSpread, 1 + seeSpread].
  float seeBase = 1.0f;
  float seePerLetter = 0.5f;
  float seeSpread = 0.3f;

  // Pause after each press, seconds of real time, drawn in [minPause, maxPause].
  float minPause = 0.4f;
  float maxPause = 1.2f;

  // Chance that a letter (not the last) is first pressed on a wrong balloon and then taken
  // back with the remove-letter button.
  float slipRate = 0.05f;
  // Chance that a word is finished with a wrong last letter (a word that is not in the
  // list, which raises the thorn).
  float wrongWordRate = 0.04f;
  // Chance that it uses a skip button when one is offered (decided once per offer).
  float skipRate = 0.8f;
  // Chance, each time it could press a letter, that it pops a score balloon in reach
  // instead (score balloons come from the blue power).
  float scorePopRate = 0.5f;
};

// The profiles in order of skill: "novice", "casual", "expert".
[[nodiscard]] std::span<const PlayerProfile> playerProfiles();
// The profile of that name; none when there is no such profile.
[[nodiscard]] std::optional<PlayerProfile> findPlayerProfile(std::string_view name);
// The one the bot plays when none is named.
[[nodiscard]] const PlayerProfile& defaultPlayerProfile();
// "novice, casual, expert" (for messages and help texts).
[[nodiscard]] std::string playerProfileNames();

}  // namespace letterloft
