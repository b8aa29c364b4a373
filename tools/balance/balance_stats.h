#pragma once
// The numbers of the balance report, taken from the games' records: one group is the runs
// of one tuning, one player and one mode.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/run_record.h"

namespace letterloft::balance {

// The q-quantile (0..1) of `values`, linear between the nearest ranks; none when empty.
[[nodiscard]] std::optional<double> quantile(std::vector<double> values, double q);

struct Quantiles {
  std::optional<double> p10, median, p90;
  int count = 0;
};
[[nodiscard]] Quantiles quantiles(const std::vector<double>& values);

// Normal-mode figures of one group.
struct NormalStats {
  int runs = 0;
  double level0WinRate = 0;  // runs whose first game (level 0, or the start level) was won
  // Seconds from the first game at a level to its win, for the runs that won it; index =
  // level.
  std::vector<std::vector<double>> levelSeconds;
  std::vector<double> levelsWon;  // per run
  double playHours = 0;
};
[[nodiscard]] NormalStats normalStats(const std::vector<const RunRecord*>& runs);

// Endless-mode figures of one group: the first game of each run.
struct EndlessStats {
  int runs = 0;
  std::vector<double> minutes, scores;
  std::vector<double> lostAt;  // minutes, of the runs that ended in a loss
  int capped = 0;              // runs still playing at the cap
  double playHours = 0;
};
[[nodiscard]] EndlessStats endlessStats(const std::vector<const RunRecord*>& runs);
// The share of the runs still playing after `minutes` (a run that reached the cap counts
// as playing up to it).
[[nodiscard]] double stillPlaying(const EndlessStats& e, double minutes);

// Losses of one group: by cause, by level (normal) and by words done in the level.
struct LossStats {
  int losses = 0;
  std::map<LossCause, int> byCause;
  std::map<int, int> byLevel;
  std::map<int, int> byWordDone;
};
[[nodiscard]] LossStats lossStats(const std::vector<const RunRecord*>& runs);

// Seconds from a new bar until a word could be spelt, by word length (3..7).
struct BarStats {
  std::map<int, std::vector<double>> seconds;
  std::map<int, int> never, total;
};
[[nodiscard]] BarStats barStats(const std::vector<const RunRecord*>& runs);

// Sums of named counts over the runs (spawned letters, power-ups, the bot's counts).
[[nodiscard]] std::map<std::string, int> sumCounts(const std::vector<const RunRecord*>& runs,
                                                   std::map<std::string, int> RunRecord::*counts);
// Pearson's correlation of two series of the same length; none with fewer than 3 pairs
// or when either does not vary.
[[nodiscard]] std::optional<double> pearson(const std::vector<double>& x,
                                            const std::vector<double>& y);
// The named samples of the runs, one list.
[[nodiscard]] std::vector<double> pooled(const std::vector<const RunRecord*>& runs,
                                         const std::string& name);
// Hours of play (loading screens left out).
[[nodiscard]] double playHours(const std::vector<const RunRecord*>& runs);

}  // namespace letterloft::balance
