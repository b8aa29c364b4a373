#pragma once
// The simulated players' skills, as one table of numbers: which words a player knows, how
// long it takes to notice one on the field, how long each press takes, how often its
// attention lapses and its finger slips. The bot reads only these numbers; no skill has
// code of its own. player_profile.cpp gives each value with where it comes from.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace letterloft {

struct PlayerProfile {
  std::string_view name;

  // Words it knows. A word of usage rank r (1 = the most frequent, usageRank) is known
  // with chance 1 / (1 + (r / knowHalfRank)^knowSteepness), drawn once per word (the same
  // in every run): frequent words nearly always, rare ones seldom, whatever their length.
  float knowHalfRank = 12000;
  float knowSteepness = 2;

  // Noticing a word. It reads the balloons one by one, lowest first (with some
  // wandering), scanSeconds each; a word it knows comes to mind once its letters have
  // all been read, after recallBase + recallPerLogRank x ln(1 + rank / 1000) +
  // recallPerLetter x letters still to press. Of the words it could spell it plays the
  // one that comes to mind first. Each word's time is spread by a log-normal factor of
  // sigma recallSpread.
  float scanSeconds = 0.25f;
  float recallBase = 0.6f;
  float recallPerLogRank = 0.3f;
  float recallPerLetter = 0.25f;
  float recallSpread = 0.35f;

  // One press: finding the balloon of the next letter (findBase + findPerBalloon x the
  // balloons on the field x a uniform draw in [0, 1]: a search that stops at the target)
  // and moving the finger there (Fitts: fittsA + fittsB x log2(distance / width + 1),
  // in balloon widths), the whole times a log-normal factor of sigma pressSpread.
  float findBase = 0.18f;
  float findPerBalloon = 0.07f;
  float fittsA = 0.12f;
  float fittsB = 0.16f;
  float pressSpread = 0.3f;
  // Before a press, its attention lapses with this chance, for an exponential number of
  // seconds of this mean.
  float lapseRate = 0.05f;
  float lapseSeconds = 2.0f;

  // Chance that a letter (not the last) lands on a neighbour of the balloon it aimed at
  // (the nearest other balloon) and is then taken back with the remove-letter button.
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
// The chance that a player of `p` knows a word of usage rank `rank`.
[[nodiscard]] double knowsChance(const PlayerProfile& p, int rank);

}  // namespace letterloft
