/*
 * Reduces groups of run records to figures: win rates, times per level, survival, tallies of
 * losses, waits for a spellable word and correlations. Each function reads the records through
 * pointers, which must not be null, and returns a new result; none keeps state, so they can be
 * called in any order. Empty input gives zeros, empty containers or no value, not a division by
 * zero.
 */
#include "tools/balance/balance_stats.h"

#include <algorithm>
#include <cmath>

namespace letterloft::balance {

namespace {

// Has to equal the constant of the same name in balance_runner.cpp, which adds it to each run's
// duration; playHours takes it off again.
constexpr double kLoadingSeconds = 5.5;

using Outcome = GameRecord::Outcome;

}  // namespace

// The position runs from 0 to size - 1, and its fraction weighs the two neighbours. For 10, 20,
// 30, 40 and q = 0.9 it is 2.7, giving 30 + 10 * 0.7 = 37. The list is taken by value, so sorting
// leaves the caller's order alone.
std::optional<double> quantile(std::vector<double> values, double q) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const double pos = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(pos));
  // At q = 1, lo is already the last index and lo + 1 would be past the end.
  const std::size_t hi = std::min(lo + 1, values.size() - 1);
  return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
}

Quantiles quantiles(const std::vector<double>& values) {
  return {quantile(values, 0.1), quantile(values, 0.5), quantile(values, 0.9),
          static_cast<int>(values.size())};
}

double playHours(const std::vector<const RunRecord*>& runs) {
  double s = 0;
  // A run that stopped during loading counts as zero, not as negative time.
  for (const RunRecord* r : runs) s += std::max(0.0, r->seconds - kLoadingSeconds);
  return s / 3600;
}

NormalStats normalStats(const std::vector<const RunRecord*>& runs) {
  NormalStats n;
  n.runs = static_cast<int>(runs.size());
  int firstWins = 0;
  for (const RunRecord* r : runs) {
    // Only the run's first game counts here; a win on a second try does not.
    if (!r->games.empty() && r->games.front().outcome == Outcome::Won) ++firstWins;
    std::map<int, double> firstStart;
    int won = 0;
    for (const GameRecord& g : r->games) {
      // try_emplace keeps the earliest start, so failed tries count toward the level's time.
      // Started at 100 s, lost, tried again at 160 s and won at 220 s gives 120 seconds.
      firstStart.try_emplace(g.level, g.start);
      if (g.outcome != Outcome::Won) continue;
      ++won;
      if (static_cast<int>(n.levelSeconds.size()) <= g.level)
        n.levelSeconds.resize(static_cast<std::size_t>(g.level) + 1);
      n.levelSeconds[static_cast<std::size_t>(g.level)].push_back(g.end - firstStart[g.level]);
    }
    n.levelsWon.push_back(won);
  }
  n.level0WinRate = n.runs ? static_cast<double>(firstWins) / n.runs : 0;
  n.playHours = playHours(runs);
  return n;
}

EndlessStats endlessStats(const std::vector<const RunRecord*>& runs) {
  EndlessStats e;
  e.runs = static_cast<int>(runs.size());
  for (const RunRecord* r : runs) {
    // A run without a game still counts in runs, but adds no time, score or loss.
    if (r->games.empty()) continue;
    const GameRecord& g = r->games.front();
    e.minutes.push_back((g.end - g.start) / 60);
    e.scores.push_back(g.score);
    if (g.outcome == Outcome::Lost)
      e.lostAt.push_back((g.end - g.start) / 60);
    else
      ++e.capped;
  }
  e.playHours = playHours(runs);
  return e;
}

// A loss exactly at `minutes` counts as still playing. With 10 runs, 4 capped and 2 of the 6
// losses at or after that time, the share is (4 + 2) / 10 = 0.6.
double stillPlaying(const EndlessStats& e, double minutes) {
  if (e.runs == 0) return 0;
  const auto later =
      std::count_if(e.lostAt.begin(), e.lostAt.end(), [minutes](double m) { return m >= minutes; });
  return static_cast<double>(e.capped + later) / e.runs;
}

LossStats lossStats(const std::vector<const RunRecord*>& runs) {
  LossStats l;
  for (const RunRecord* r : runs)
    for (const GameRecord& g : r->games) {
      if (g.outcome != Outcome::Lost) continue;
      ++l.losses;
      // The cause is optional, so byCause can add up to less than losses.
      if (g.cause) ++l.byCause[*g.cause];
      ++l.byLevel[g.level];
      ++l.byWordDone[g.wordAtLoss];
    }
  return l;
}

// For each length, total equals the number of entries in seconds plus never.
BarStats barStats(const std::vector<const RunRecord*>& runs) {
  BarStats b;
  for (const RunRecord* r : runs)
    for (const BarRecord& bar : r->bars) {
      ++b.total[bar.length];
      if (bar.toSpellable)
        b.seconds[bar.length].push_back(*bar.toSpellable);
      else
        ++b.never[bar.length];
    }
  return b;
}

std::map<std::string, int> sumCounts(const std::vector<const RunRecord*>& runs,
                                     std::map<std::string, int> RunRecord::*counts) {
  std::map<std::string, int> out;
  for (const RunRecord* r : runs)
    for (const auto& [k, n] : r->*counts) out[k] += n;
  return out;
}

std::optional<double> pearson(const std::vector<double>& x, const std::vector<double>& y) {
  // Values are paired by index; the tail of a longer series is ignored.
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 3) return std::nullopt;
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < n; ++i) mx += x[i], my += y[i];
  mx /= static_cast<double>(n);
  my /= static_cast<double>(n);
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  // A series that does not vary would make the divisor zero.
  if (sxx <= 0 || syy <= 0) return std::nullopt;
  return sxy / std::sqrt(sxx * syy);
}

std::vector<double> pooled(const std::vector<const RunRecord*>& runs, const std::string& name) {
  std::vector<double> out;
  for (const RunRecord* r : runs)
    if (const auto it = r->samples.find(name); it != r->samples.end())
      out.insert(out.end(), it->second.begin(), it->second.end());
  return out;
}

}  // namespace letterloft::balance
