#pragma once
// What one seeded headless game of a simulated player leaves for the balance report, and
// its text form (one JSON object), in which a worker process hands it to the report.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace letterloft::balance {

// Why a game was lost, judged at the loss.
enum class LossCause {
  Thorn,   // the thorn stood 1.5 steps or more above its start (wrong words, take-backs)
  NoWord,  // no word the player knows could be spelt in most of the last 15 s
  Pace,    // words were there: the pile outgrew the player's pace
};
[[nodiscard]] std::string_view lossCauseName(LossCause c);

// One game: from a new game (or a continue after a rewarded ad) to a win, a loss or the
// end of the run. Times are frame-clock seconds.
struct GameRecord {
  int level = 0;           // the stored level played (0 for the first)
  bool continued = false;  // began with a rewarded continue
  double start = 0, end = 0;
  enum class Outcome { Won, Lost, Unfinished } outcome = Outcome::Unfinished;
  int wordsFound = 0;  // words found (or skipped) in this game
  int wrongWords = 0;  // words rejected
  std::optional<LossCause> cause;
  int wordAtLoss = 0;    // words of the level done when it was lost (0..2)
  float thornSteps = 0;  // the thorn's height above its start at the end, in steps
  int score = 0;         // the endless mode's score at the end
};

// One word bar: its length and the seconds from the bar being ready until a word of the
// whole list could be spelt from the balloons in reach (none: it never could be before
// the bar went).
struct BarRecord {
  int length = 3;
  std::optional<double> toSpellable;
};

struct RunRecord {
  int tuning = 0;  // index into the report's tunings
  std::string profile;
  bool endless = false;
  std::uint64_t seed = 0;
  double seconds = 0;  // frame-clock seconds played (loading screen included)
  std::vector<GameRecord> games;
  std::vector<BarRecord> bars;
  std::map<std::string, int> spawned;  // balloon letters spawned (UTF-8), by letter
  std::map<std::string, int> power;    // "Red ready", "Orange activated", ...
  // The bot's own counts: presses, slips, wrong words, skips, score pops, re-plans.
  std::map<std::string, int> bot;
  double longestIdle = 0;  // seconds idle with a word it knows to spell
  // Named samples of how the player played, one number each: "gapSeconds", "gapBalloons"
  // and "gapFitts" (one per letter press after a letter press of the same word: the
  // seconds between, the balloons on the field, the move's Fitts index), "slipWidths",
  // "wordRanks" (usage rank of each word finished right), "firstPress<n>" (seconds from a
  // word of n letters it knows becoming spellable on an empty bar to its first press).
  std::map<std::string, std::vector<double>> samples;
};

[[nodiscard]] std::string toJson(const RunRecord& r);
// Nothing when the text is not a record.
[[nodiscard]] std::optional<RunRecord> runFromJson(std::string_view text);

}  // namespace letterloft::balance
