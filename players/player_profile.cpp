#include "players/player_profile.h"

#include <cmath>

namespace letterloft {

namespace {

// Where the numbers come from, once for all three tables:
// - Word knowledge: ranks are those of players/data/<code>/usage.txt (word-usage-counts.py).
//   Vocabulary studies put an adult's everyday reading vocabulary at some tens of
//   thousands of word forms, a casual reader knowing nearly all of the few thousand most
//   frequent and ever fewer past them (Nation 2006; Brysbaert et al. 2016).
// - Noticing: one fixation on a letter lasts about 0.2-0.3 s (Rayner 1998). Anagram
//   solution times run to seconds, fall with the word's frequency roughly as its log, and
//   grow with its length (Mayzner & Tresselt 1958, 1966; Novick & Sherman 2003).
// - Finding a letter among letters is a serial search: about 20-60 ms per item when the
//   search stops at the target (Treisman & Gelade 1980; Wolfe 1998), on top of about
//   0.15-0.25 s to fixate and decide.
// - Pointing: Fitts's law MT = a + b log2(D/W + 1) (Fitts 1954; MacKenzie 1992); finger
//   taps on phones reach about 5-7 bit/s (b = 0.14-0.2 s/bit) with a = 0.05-0.2 s
//   (Bi, Li & Zhai 2013), slower for an untrained hand.
// - Timing spread: response times are right-skewed, close to log-normal with a sigma of
//   0.25-0.4 (Luce 1986), with rare long stalls: attention lapses and mind wandering on a
//   few per cent of trials (Robertson et al. 1997; Smallwood & Schooler 2006).
// - Slips: a finger press lands off its target mostly on the next thing over; the error
//   rate of touch targets about a fingertip wide is a few per cent (Parhi, Karlson &
//   Bederson 2006; Holz & Baudisch 2010).
// Calibrated together in headless games (docs/balance.html, "The players against people").

// A first-time player: short everyday words, slow to read the field and to move, easily
// distracted.
constexpr PlayerProfile kNovice{
    .name = "novice",
    // Knows most of the ~2,500 most frequent words, a third at rank 6,000, few rare ones.
    .knowHalfRank = 4500,
    .knowSteepness = 2.0f,
    // A slow, careful read: a fixation and a half per balloon.
    .scanSeconds = 0.35f,
    // Long anagram times, strongly tied to frequency: a rank-20,000 word takes ~2 s more
    // to come up than a rank-100 one.
    .recallBase = 1.0f,
    .recallPerLogRank = 0.7f,
    .recallPerLetter = 0.45f,
    .recallSpread = 0.4f,
    // Slow serial search (40 ms per balloon on average) and an untrained finger
    // (~4.5 bit/s).
    .findBase = 0.25f,
    .findPerBalloon = 0.08f,
    .fittsA = 0.15f,
    .fittsB = 0.22f,
    .pressSpread = 0.35f,
    // Lapses on about one press in fourteen, of 2.5 s on average.
    .lapseRate = 0.07f,
    .lapseSeconds = 2.5f,
    // Errs most: a miss on one press in ten, a wrong word in eight.
    .slipRate = 0.10f,
    .wrongWordRate = 0.12f,
    .skipRate = 0.3f,
    .scorePopRate = 0.15f,
};

// Someone who plays now and then: a reader's vocabulary, a practised but relaxed pace.
constexpr PlayerProfile kCasual{
    .name = "casual",
    // Nearly every word in the first 10,000, half of those near rank 14,000.
    .knowHalfRank = 14000,
    .knowSteepness = 2.0f,
    .scanSeconds = 0.25f,
    .recallBase = 0.6f,
    .recallPerLogRank = 0.4f,
    .recallPerLetter = 0.3f,
    .recallSpread = 0.35f,
    // 35 ms per balloon on average; ~6 bit/s.
    .findBase = 0.18f,
    .findPerBalloon = 0.07f,
    .fittsA = 0.12f,
    .fittsB = 0.17f,
    .pressSpread = 0.3f,
    .lapseRate = 0.05f,
    .lapseSeconds = 2.0f,
    .slipRate = 0.05f,
    .wrongWordRate = 0.05f,
    .skipRate = 0.75f,
    .scorePopRate = 0.5f,
};

// A word-game regular: a wide vocabulary with rare words, quick eyes and a quick hand.
constexpr PlayerProfile kExpert{
    .name = "expert",
    // Half the words even at rank 45,000 (past the common list, into the dictionary's).
    .knowHalfRank = 45000,
    .knowSteepness = 2.5f,
    // A trained reader of letter fields: a short fixation per balloon.
    .scanSeconds = 0.15f,
    .recallBase = 0.3f,
    .recallPerLogRank = 0.15f,
    .recallPerLetter = 0.15f,
    .recallSpread = 0.3f,
    // 25 ms per balloon on average; ~7 bit/s.
    .findBase = 0.12f,
    .findPerBalloon = 0.05f,
    .fittsA = 0.08f,
    .fittsB = 0.14f,
    .pressSpread = 0.25f,
    .lapseRate = 0.03f,
    .lapseSeconds = 1.5f,
    .slipRate = 0.02f,
    .wrongWordRate = 0.01f,
    .skipRate = 1.0f,
    .scorePopRate = 0.9f,
};

constexpr PlayerProfile kProfiles[] = {kNovice, kCasual, kExpert};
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

double knowsChance(const PlayerProfile& p, int rank) {
  if (p.knowHalfRank <= 0) return 0;
  return 1.0 / (1.0 + std::pow(static_cast<double>(rank) / p.knowHalfRank, p.knowSteepness));
}

}  // namespace letterloft
