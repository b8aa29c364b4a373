/*
 * Turns the finished runs into one HTML page and a few lines of plain text for the terminal.
 * balanceReport and headline both wrap the runs and the context in an Index, which picks out the
 * runs of one tuning, player and mode. The section functions reduce those runs to statistics and
 * return charts and tables as text, which balanceReport joins in page order. They share no
 * changing state, so each works out its statistics afresh and their order matters only to the
 * reader. Within a section, categories, series values and table rows are filled in the same loop
 * order, and that alone keeps a number under its right label.
 */
#include "tools/balance/balance_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "game/power_colors.h"
#include "players/player_profile.h"
#include "tools/balance/balance_stats.h"
#include "tools/balance/svg_chart.h"

namespace letterloft::balance {

namespace {

// The word lengths charted and pooled, both ends included, which makes five. measuresTable reads
// lengths 3, 5 and 7 with at(), so a narrower range would make it throw.
constexpr int kShortest = 3, kLongest = 7;
// The order fixes both the series in the loss chart and the cells in its table, whose headings
// lossSection writes out by hand. Change the two together.
constexpr LossCause kCauses[] = {LossCause::Thorn, LossCause::NoWord, LossCause::Pace};
// Levels are charted while at least this share of the runs won them.
constexpr double kLevelShown = 0.1;

using Runs = std::vector<const RunRecord*>;
using Row = std::vector<std::string>;

// A view of the runs that owns only the list of players. It refers to the caller's runs and
// context, so it must not outlive them.
struct Index {
  const std::vector<RunRecord>& all;
  const ReportContext& ctx;
  std::vector<std::string> profiles;

  // Returns pointers into all, so they hold only while that vector is neither changed nor
  // destroyed. A mode that was not played gives an empty list. Every call walks through all the
  // runs.
  [[nodiscard]] Runs of(int tuning, const std::string& profile, bool endless) const {
    Runs out;
    for (const RunRecord& r : all)
      if (r.tuning == tuning && r.profile == profile && r.endless == endless) out.push_back(&r);
    return out;
  }
  [[nodiscard]] Runs ofTuning(int tuning, bool endless) const {
    Runs out;
    for (const RunRecord& r : all)
      if (r.tuning == tuning && r.endless == endless) out.push_back(&r);
    return out;
  }
  [[nodiscard]] int tunings() const { return static_cast<int>(ctx.config.tunings.size()); }
  // The position serves as a chart colour, so a player keeps the same colour under every tuning. A
  // name that is not in the list would give the list's size.
  [[nodiscard]] int profileIndex(const std::string& p) const {
    return static_cast<int>(std::find(profiles.begin(), profiles.end(), p) - profiles.begin());
  }
  // The modes played: false for normal, true for endless.
  [[nodiscard]] std::vector<bool> modes() const {
    std::vector<bool> out;
    if (ctx.config.normal) out.push_back(false);
    if (ctx.config.endless) out.push_back(true);
    return out;
  }
  // "casual", or "casual · tuned" when tunings are compared.
  [[nodiscard]] std::string name(int tuning, const std::string& profile) const {
    // With a single tuning the label would tell the rows apart no better, so it is left out.
    if (tunings() < 2) return profile;
    return profile + " · " + ctx.config.tunings[static_cast<std::size_t>(tuning)].label;
  }
  template <class F>
  void forEach(F f) const {
    // Tunings are the outer loop and players the inner one, so all the players of one tuning stand
    // together. Sections that call this more than once, as for the two modes, rely on the order
    // being the same.
    for (int t = 0; t < tunings(); ++t)
      for (const std::string& p : profiles) f(t, p);
  }
};

// Follows the order of playerProfiles(), not that of the command line or the runs. A player
// without a run is left out, and a run whose profile is not in that list gets no row of its own.
std::vector<std::string> profilesIn(const std::vector<RunRecord>& runs) {
  std::vector<std::string> out;
  for (const PlayerProfile& p : playerProfiles())
    if (std::any_of(runs.begin(), runs.end(),
                    [&](const RunRecord& r) { return r.profile == p.name; }))
      out.emplace_back(p.name);
  return out;
}

// Every cell is escaped here, so callers pass plain text, and markup in a cell would show up as
// characters. Rows are written at their own length: a caller whose rows may be short has to pad
// them first.
std::string table(const Row& head, const std::vector<Row>& rows) {
  std::ostringstream o;
  o << "<table><tr>";
  for (const auto& h : head) o << "<th>" << escapeHtml(h) << "</th>";
  o << "</tr>\n";
  for (const Row& r : rows) {
    o << "<tr>";
    // The first cell is a heading for its row, which the style sheet aligns to the left.
    for (std::size_t i = 0; i < r.size(); ++i)
      o << (i == 0 ? "<th>" : "<td>") << escapeHtml(r[i]) << (i == 0 ? "</th>" : "</td>");
    o << "</tr>\n";
  }
  o << "</table>\n";
  return o.str();
}

// Takes a share of one, not a percentage: 0.25 gives "25 %".
std::string percent(double share) { return fixed(100 * share, 0) + " %"; }
// "1.4 (n = 230)"; a median of fewer than kFewSamples is marked "few".
std::string medianText(const std::vector<double>& v, int decimals = 1) {
  if (v.empty()) return "–";
  const int n = static_cast<int>(v.size());
  // A median of 1.4 over 7 samples reads "1.4 (few: 7)" if 7 is below kFewSamples, and "1.4 (7)"
  // otherwise.
  return fixed(quantile(v, 0.5), decimals) + " (" + (n < kFewSamples ? "few: " : "") +
         std::to_string(n) + ")";
}
// Gives no value when nothing was played, which avoids a division by zero and keeps "unknown"
// apart from a true rate of 0. Six events in half an hour give 12.
std::optional<double> perHour(double n, double hours) {
  return hours > 0 ? std::optional<double>(n / hours) : std::nullopt;
}
std::string causeLabel(LossCause c) {
  // There is no default case, so a compiler that warns about unhandled enum values will point here
  // when a cause is added.
  switch (c) {
    case LossCause::Thorn:
      return "thorn raised by mistakes";
    case LossCause::NoWord:
      return "no word it knew to spell";
    case LossCause::Pace:
      return "outpaced (words were there)";
  }
  return "";
}

std::string glance(const Index& ix) {
  std::vector<Row> rows;
  ix.forEach([&](int t, const std::string& p) {
    const NormalStats n = normalStats(ix.of(t, p, false));
    const EndlessStats e = endlessStats(ix.of(t, p, true));
    const LossStats ln = lossStats(ix.of(t, p, false));
    std::vector<double> bars;
    for (const auto& [len, s] : barStats(ix.of(t, p, false)).seconds)
      bars.insert(bars.end(), s.begin(), s.end());
    // levelSeconds is indexed by the level's own number, not by its distance from the start level.
    // It is too short when no run got that far, and an empty list then stands in for the missing
    // entry.
    const auto first = static_cast<std::size_t>(ix.ctx.config.startLevel);
    const auto level0 =
        n.levelSeconds.size() <= first ? std::vector<double>{} : n.levelSeconds[first];
    // The cells follow the headings passed to table below. The last one is a fraction: 3/200 means
    // that 3 of 200 endless runs reached the cap.
    rows.push_back({ix.name(t, p), percent(n.level0WinRate), fixed(quantile(level0, 0.5), 0),
                    fixed(quantile(n.levelsWon, 0.5), 0), fixed(perHour(ln.losses, n.playHours), 1),
                    fixed(quantile(e.minutes, 0.5), 1), fixed(quantile(e.scores, 0.5), 0),
                    std::to_string(e.capped) + "/" + std::to_string(e.runs)});
  });
  return table(
      {"player", "level " + std::to_string(ix.ctx.config.startLevel) + " won at first try",
       "level " + std::to_string(ix.ctx.config.startLevel) + ": seconds to win (median)",
       "levels won in the run (median)", "normal losses per hour", "endless game: minutes (median)",
       "endless score (median)", "endless runs alive at the cap"},
      rows);
}

// Builds the bars for the first try at the start level, then a line for each tuning and player
// over the levels, and last a table of the medians behind those lines.
std::string normalSection(const Index& ix) {
  std::ostringstream o;
  std::vector<std::string> cats(ix.profiles.begin(), ix.profiles.end());
  std::vector<Series> rates;
  for (int t = 0; t < ix.tunings(); ++t) {
    // One series for each tuning with one value for each player, in the order of cats.
    Series s{ix.ctx.config.tunings[static_cast<std::size_t>(t)].label, {}};
    for (const auto& p : ix.profiles) {
      const NormalStats n = normalStats(ix.of(t, p, false));
      s.values.push_back(n.level0WinRate);
      s.counts.push_back(n.runs);
    }
    rates.push_back(s);
  }
  const std::size_t first = static_cast<std::size_t>(ix.ctx.config.startLevel);
  o << barChart({"Level " + std::to_string(first) + " won at the first try (runs above the bars)",
                 "runs", "player", true},
                cats, rates, 420);
  std::vector<Series> lines;
  std::size_t levels = 0;
  std::vector<Row> rows;
  ix.forEach([&](int t, const std::string& p) {
    const NormalStats n = normalStats(ix.of(t, p, false));
    Series s{ix.name(t, p) + " (" + std::to_string(n.runs) + " runs)", {}};
    // Colour tells the players apart and the dash pattern the tunings, so one player's lines can
    // be compared across tunings.
    s.colour = ix.profileIndex(p);
    s.dash = t;
    Row row{ix.name(t, p)};
    for (std::size_t l = first; l < n.levelSeconds.size(); ++l) {
      const auto& v = n.levelSeconds[l];
      // Ends the line at the first level that too few runs won, since a median of the few best
      // runs would mislead. With 200 runs a level needs 20 wins, and at 19 this level and all
      // later ones are dropped.
      if (static_cast<double>(v.size()) < kLevelShown * n.runs) break;
      s.values.push_back(quantile(v, 0.5));
      row.push_back(medianText(v, 0));
      // Keeps the length of the longest line, counted from the start level: starting at 5 and
      // reaching 7 gives 3.
      levels = std::max(levels, l + 1 - first);
    }
    lines.push_back(s);
    rows.push_back(row);
  });
  std::vector<std::string> lcats;
  Row head{"player"};
  // The headings have to wait until every line is built, because only then is the longest one
  // known.
  for (std::size_t l = first; l < first + levels; ++l) {
    lcats.push_back(std::to_string(l));
    head.push_back("level " + std::to_string(l));
  }
  // Lines that stopped early have shorter rows, which are filled up with dashes to the width of
  // the heading.
  for (Row& r : rows) r.resize(head.size(), "–");
  o << lineChart({"Seconds from the first try at a level to its win (median)", "seconds", "level"},
                 lcats, lines);
  o << "<p>Median seconds to win each level (runs that won it in brackets), from the first "
       "game at the level, retries and continues included.</p>\n"
    << table(head, rows);
  return o.str();
}

// Splits the losses of each player, tuning and mode by cause, by word and, in normal mode, by
// level. The causes are the series here and the players the categories, so every pass adds one
// value to each cause.
std::string lossSection(const Index& ix) {
  std::ostringstream o;
  std::vector<std::string> cats;
  std::vector<Series> causes;
  for (LossCause c : kCauses) causes.push_back({causeLabel(c), {}});
  std::vector<Row> rows;
  for (bool endless : ix.modes())
    ix.forEach([&](int t, const std::string& p) {
      const Runs runs = ix.of(t, p, endless);
      const LossStats l = lossStats(runs);
      const std::string name = ix.name(t, p) + (endless ? " endless" : " normal");
      cats.push_back(name + " (" + std::to_string(l.losses) + ")");
      Row row{name, std::to_string(l.losses), fixed(perHour(l.losses, playHours(runs)), 1)};
      for (std::size_t i = 0; i < std::size(kCauses); ++i) {
        // A cause that never occurred may have no entry, which counts as 0.
        const auto it = l.byCause.find(kCauses[i]);
        const int n = it == l.byCause.end() ? 0 : it->second;
        // Without losses there is no share to draw, so the value stays empty and nothing is
        // divided by zero.
        causes[i].values.push_back(l.losses ? std::optional<double>(double(n) / l.losses)
                                            : std::nullopt);
        causes[i].counts.push_back(n);
        row.push_back(std::to_string(n) +
                      (l.losses ? " (" + percent(double(n) / l.losses) + ")" : ""));
      }
      // A level has three words; an endless game's words are counted in tens.
      std::map<int, int> byWord;
      // Integer division groups endless games by tens: 27 words done falls under 20 and is shown
      // below as "21–30". Normal mode keeps the exact count, so 2 words done is shown as word 3,
      // the one being played.
      for (const auto& [done, n] : l.byWordDone) byWord[endless ? done / 10 * 10 : done] += n;
      std::string where;
      for (const auto& [done, n] : byWord)
        where += (where.empty() ? "" : ", ") + std::to_string(n) + " at word " +
                 (endless ? std::to_string(done + 1) + "–" + std::to_string(done + 10)
                          : std::to_string(done + 1));
      std::string levels;
      if (!endless)
        for (const auto& [level, n] : l.byLevel)
          levels +=
              (levels.empty() ? "" : ", ") + std::to_string(n) + " at " + std::to_string(level);
      row.push_back(where.empty() ? "–" : where);
      // Endless games have no levels, so their cell is a dash in any case.
      row.push_back(endless ? "–" : levels.empty() ? "–" : levels);
      rows.push_back(row);
    });
  o << barChart(
      {"Why games were lost (share of the losses; losses in brackets)", "losses", "", true}, cats,
      causes, 900);
  o << table({"player and mode", "losses", "per hour of play", "thorn raised", "no word known",
              "outpaced", "word of the level (endless: of the game)", "level (normal mode)"},
             rows);
  return o.str();
}

// Draws the share of endless runs still going at each whole minute, and tabulates the spread of
// their lengths and scores.
std::string endlessSection(const Index& ix) {
  std::ostringstream o;
  // Rounded up so that a cap with a fraction still has its last minute on the axis: 2.5 gives 3,
  // hence the four points 0 to 3.
  const int cap = static_cast<int>(std::ceil(ix.ctx.config.endlessCapMinutes));
  std::vector<std::string> cats;
  for (int m = 0; m <= cap; ++m) cats.push_back(std::to_string(m));
  std::vector<Series> alive;
  std::vector<Row> rows;
  ix.forEach([&](int t, const std::string& p) {
    const EndlessStats e = endlessStats(ix.of(t, p, true));
    Series s{ix.name(t, p) + " (" + std::to_string(e.runs) + " runs)", {}};
    s.colour = ix.profileIndex(p);
    s.dash = t;
    // Runs over the same minutes as cats, so that each line has exactly one point for each label.
    for (int m = 0; m <= cap; ++m) s.values.push_back(stillPlaying(e, m));
    alive.push_back(s);
    const Quantiles len = quantiles(e.minutes), score = quantiles(e.scores);
    rows.push_back({ix.name(t, p), std::to_string(e.runs), fixed(len.p10), fixed(len.median),
                    fixed(len.p90), fixed(score.p10, 0), fixed(score.median, 0),
                    fixed(score.p90, 0), std::to_string(e.capped)});
  });
  o << lineChart({"Endless games still going after m minutes", "runs", "minutes", true}, cats,
                 alive);
  o << table({"player", "runs", "minutes p10", "median", "p90", "score p10", "median", "p90",
              "alive at the cap"},
             rows);
  return o.str();
}

// Shows how long a new word bar waits until it can be spelt, by word length. Each mode gets its
// own pair of charts, while the rows of both modes are gathered for the one table at the end.
std::string barSection(const Index& ix) {
  std::ostringstream o;
  std::vector<std::string> cats;
  for (int len = kShortest; len <= kLongest; ++len)
    cats.push_back(std::to_string(len) + " letters");
  std::vector<Row> rows;
  for (bool endless : ix.modes()) {
    std::vector<Series> median, p90;
    ix.forEach([&](int t, const std::string& p) {
      const BarStats b = barStats(ix.of(t, p, endless));
      Series m{ix.name(t, p), {}}, q{ix.name(t, p), {}};
      Row row{ix.name(t, p) + (endless ? " endless" : " normal")};
      for (int len = kShortest; len <= kLongest; ++len) {
        // A length without samples gives an empty list. The conditional makes a temporary copy,
        // which the const reference keeps alive to the end of the loop body.
        const auto& v = b.seconds.count(len) ? b.seconds.at(len) : std::vector<double>{};
        m.values.push_back(quantile(v, 0.5));
        q.values.push_back(quantile(v, 0.9));
        // Both charts rest on the same samples, so the median and the 90th percentile carry the
        // same count.
        m.counts.push_back(static_cast<int>(v.size()));
        q.counts.push_back(static_cast<int>(v.size()));
        // total counts the bars of this length and never those that could not be spelt in time: 10
        // of 40 reads "25 % never". The "few" mark goes by the number of timed samples in v, which
        // the quantiles rest on, and not by total.
        const int total = b.total.count(len) ? b.total.at(len) : 0;
        const int never = b.never.count(len) ? b.never.at(len) : 0;
        row.push_back(total ? fixed(quantile(v, 0.5)) + " / " + fixed(quantile(v, 0.9)) + " (" +
                                  std::to_string(total) + ", " + percent(double(never) / total) +
                                  " never" +
                                  (static_cast<int>(v.size()) < kFewSamples ? ", few" : "") + ")"
                            : "–");
      }
      median.push_back(m);
      p90.push_back(q);
      rows.push_back(row);
    });
    const std::string mode = endless ? "endless" : "normal";
    // The row class sets the two charts of a mode side by side.
    o << "<div class=\"row\">"
      << barChart({"Median seconds until spellable, " + mode + " mode", "seconds", "word length"},
                  cats, median, 560)
      << barChart({"90th percentile, " + mode + " mode", "seconds", "word length"}, cats, p90, 560)
      << "</div>\n";
  }
  Row head{"player and mode"};
  for (const auto& c : cats) head.push_back(c);
  o << "<p>Seconds from a new word bar until some word of its length in the whole list could "
       "be spelt from the balloons in reach: median / 90th percentile (bars, share of bars where "
       "it never could before the bar went: skipped, lost, or the run ended).</p>\n"
    << table(head, rows);
  return o.str();
}

// Compares the letters of the balloons with the letter weights of the language. Series 0 is the
// language and the later ones are the games, one for each tuning and mode, all in the letter order
// of the weights.
std::string letterSection(const Index& ix) {
  std::ostringstream o;
  const auto& weights = ix.ctx.letterWeights;
  double total = 0;
  for (const auto& [l, w] : weights) total += w;
  std::vector<std::string> cats;
  Series lang{"letter frequency of the language", {}};
  for (const auto& [l, w] : weights) {
    cats.push_back(l);
    // Weights become shares so that they can stand beside the spawn counts: a weight of 5 out of a
    // total of 50 gives 0.1.
    lang.values.push_back(total > 0 ? w / total : 0);
    lang.counts.push_back(w);
  }
  std::vector<Series> series{lang};
  std::vector<Row> rows;
  for (int t = 0; t < ix.tunings(); ++t)
    for (bool endless : ix.modes()) {
      // Pools both the runs and the players of a tuning. The member pointer tells sumCounts which
      // of a run's count maps to add up.
      const auto spawned = sumCounts(ix.ofTuning(t, endless), &RunRecord::spawned);
      // A double on purpose, because dividing two ints below would cut every share to 0. It
      // includes letters that have no weight, and these get no bar, so the shares shown can add up
      // to less than one.
      double n = 0;
      for (const auto& [l, c] : spawned) n += c;
      Series s{"spawned, " + std::string(endless ? "endless" : "normal") +
                   (ix.tunings() > 1 ? " · " + ix.ctx.config.tunings[std::size_t(t)].label : ""),
               {}};
      for (const auto& [l, w] : weights) {
        const auto it = spawned.find(l);
        const int c = it == spawned.end() ? 0 : it->second;
        s.values.push_back(n > 0 ? c / n : 0);
        s.counts.push_back(c);
      }
      series.push_back(s);
    }
  for (std::size_t i = 0; i < cats.size(); ++i) {
    Row row{cats[i], fixed(100 * *lang.values[i], 2)};
    // Starts at 1 because series 0 is the language itself, which already fills the second column.
    for (std::size_t s = 1; s < series.size(); ++s) {
      row.push_back(fixed(100 * *series[s].values[i], 2));
      // The ratio is the spawned share over the language's share: 0.12 against 0.10 gives 1.20, a
      // letter that comes more often than in the language. A letter of weight 0 gets a dash, as
      // nothing can be divided by it.
      row.push_back(*lang.values[i] > 0 ? fixed(*series[s].values[i] / *lang.values[i], 2) : "–");
    }
    rows.push_back(row);
  }
  Row head{"letter", "language %"};
  // Two headings for each series, in step with the two cells added for it in the rows above.
  for (std::size_t s = 1; s < series.size(); ++s) {
    head.push_back(series[s].name + " %");
    head.push_back("ratio");
  }
  o << barChart({"Balloon letters spawned against the language's letter frequencies", "share",
                 "letter", true},
                cats, series, 1100);
  o << table(head, rows);
  return o.str();
}

// "player and mode", "red ready / run", "orange", ... (a column a power colour), the skips
// and the score balloons.
Row powerHead() {
  Row head{"player and mode"};
  for (const PowerColor& c : kPowerColors) {
    std::string name = c.name;
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // Only the first colour spells out what the two numbers in a cell mean. The size is 1 just
    // then, as the head holds nothing but "player and mode".
    head.push_back(head.size() == 1 ? name + " ready / run" : name);
  }
  head.insert(head.end(), {"skips used", "score balloons popped"});
  return head;
}

// Gives the power-ups, skips and score balloons as rates per hour, so that runs of different
// lengths can be compared.
std::string powerSection(const Index& ix) {
  std::vector<Row> rows;
  std::vector<std::string> cats;
  std::vector<Series> activated;
  // One series for each colour in the order of kPowerColors, so the index i below fits the series,
  // the cells and the headings of powerHead.
  for (const PowerColor& c : kPowerColors) activated.push_back({std::string(c.name) + " activated", {}});
  for (bool endless : ix.modes())
    ix.forEach([&](int t, const std::string& p) {
      const Runs runs = ix.of(t, p, endless);
      const double hours = playHours(runs);
      const auto power = sumCounts(runs, &RunRecord::power);
      const auto bot = sumCounts(runs, &RunRecord::bot);
      // A missing key reads as 0, so a count that did not occur needs no entry. A key that does
      // not match the recorded name gives 0 as well, without any error.
      const auto get = [](const std::map<std::string, int>& m, const std::string& k) {
        const auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
      };
      const std::string name = ix.name(t, p) + (endless ? " endless" : " normal");
      cats.push_back(name);
      Row row{name};
      for (std::size_t i = 0; i < kPowerColors.size(); ++i) {
        // The colour's name is part of the key of its counts, in its original spelling and not in
        // the lower case of the headings.
        const std::string c = kPowerColors[i].name;
        const auto a = perHour(get(power, c + " activated"), hours);
        activated[i].values.push_back(a);
        activated[i].counts.push_back(get(power, c + " activated"));
        row.push_back(fixed(perHour(get(power, c + " ready"), hours), 1) + " / " + fixed(a, 1));
      }
      row.push_back(fixed(perHour(get(bot, "skips"), hours), 1));
      row.push_back(fixed(perHour(get(bot, "scorePops"), hours), 1));
      rows.push_back(row);
    });
  std::ostringstream o;
  o << barChart({"Power-ups activated per hour of play", "per hour", ""}, cats, activated, 900);
  o << "<p>Per hour of play: meters filled (ready) / powers run (activated, with the free power "
       "that a word of balloons of one colour gives); skip-button presses; score balloons "
       "popped.</p>\n"
    << table(powerHead(), rows);
  return o.str();
}

// Tabulates what the players did themselves: presses, words and errors for each hour of play, over
// all the runs of a player, tuning and mode.
std::string playerSection(const Index& ix) {
  std::vector<Row> rows;
  for (bool endless : ix.modes())
    ix.forEach([&](int t, const std::string& p) {
      const Runs runs = ix.of(t, p, endless);
      const double hours = playHours(runs);
      const auto bot = sumCounts(runs, &RunRecord::bot);
      double idle = 0;
      // The one figure that is a maximum over the runs and not a rate, so a single long wait in
      // one game decides it.
      for (const RunRecord* r : runs) idle = std::max(idle, r->longestIdle);
      // Looks up one of the summed counts and divides it by the hours: 300 presses in half an hour
      // give 600. A count that was not recorded is taken as 0.
      const auto per = [&](const char* k) {
        const auto it = bot.find(k);
        return fixed(perHour(it == bot.end() ? 0 : it->second, hours), 0);
      };
      rows.push_back({ix.name(t, p) + (endless ? " endless" : " normal"), fixed(hours, 1),
                      per("presses"), per("words"), per("slips"), per("wrongWords"), per("replans"),
                      fixed(idle, 1)});
    });
  return table(
      {"player and mode", "hours played", "presses per hour", "words per hour", "slips per hour",
       "wrong words per hour", "re-plans per hour", "longest idle with a word to spell (s)"},
      rows);
}

// The designer's question: which tuning keeps a casual player's endless game within 3-8
// minutes, and what the remote keys can and cannot do.
std::string tuningSection(const Index& ix) {
  std::ostringstream o;
  // This explanation is fixed text and is not worked out from the runs. Its numbers and its
  // account of the spawn wait need a change by hand when the shipped values or the spawn rules
  // change.
  o << "<p>The endless mode's spawn wait falls from <code>max_spawn_time</code> to "
       "<code>mid_spawn_time</code> over <code>mid_spawn_point</code> seconds, and on to "
       "<code>min_spawn_time</code> over a further <code>min_spawn_point</code>; but it counts "
       "from the last start of generation, and generation starts again with every word (and "
       "after every power-up pop-up). A word takes a casual player well under a minute, so the "
       "ramp never gets far: with the shipped 300 s, the wait at a word's end is still close to "
       "1.8 s, and <code>min_spawn_time</code> and <code>min_spawn_point</code> are never "
       "reached. What the keys can do: make each word's first seconds faster "
       "(<code>mid_spawn_point</code> of a few tens of seconds, a lower "
       "<code>mid_spawn_time</code>) or every wait shorter (<code>max_spawn_time</code>). What "
       "they cannot do: make an endless game harder the longer it lasts (the ramp restarts), or "
       "make later normal levels faster than early ones (a normal level always waits "
       "<code>max_spawn_time</code>, for every level; only the level bands' word lengths, "
       "authored with the scene, grow with the level).</p>\n";
  std::vector<Row> rows;
  std::vector<std::string> cats;
  std::vector<Series> within;
  // Here the players are the series and the tunings the categories, the other way round from the
  // first-try chart, so that the bars of one player can be followed from tuning to tuning.
  for (const auto& p : ix.profiles) within.push_back({p, {}});
  for (int t = 0; t < ix.tunings(); ++t) {
    const Tuning& tuning = ix.ctx.config.tunings[static_cast<std::size_t>(t)];
    std::string remotes;
    for (const auto& r : tuning.remotes) remotes += (remotes.empty() ? "" : ", ") + r;
    cats.push_back(tuning.label);
    Row row{tuning.label, remotes.empty() ? "shipped" : remotes};
    for (std::size_t i = 0; i < ix.profiles.size(); ++i) {
      const std::string& p = ix.profiles[i];
      // A mode adds its cell only if it was played. The headings below test the same two flags in
      // the same order, which keeps the columns in line.
      if (ix.ctx.config.endless) {
        const EndlessStats e = endlessStats(ix.of(t, p, true));
        // Both limits count as inside, so a game of exactly 3 or 8 minutes is included.
        const auto in = std::count_if(e.minutes.begin(), e.minutes.end(),
                                      [](double m) { return m >= 3 && m <= 8; });
        // The share is taken of all the endless runs, so 50 of 200 gives 0.25. Without runs the
        // value stays empty.
        within[i].values.push_back(e.runs ? std::optional<double>(double(in) / e.runs)
                                          : std::nullopt);
        within[i].counts.push_back(static_cast<int>(in));
        const Quantiles q = quantiles(e.minutes);
        row.push_back(fixed(q.median) + " (" + fixed(q.p10) + "–" + fixed(q.p90) + "), " +
                      std::to_string(in) + "/" + std::to_string(e.runs) + " in 3–8, " +
                      std::to_string(e.capped) + " capped");
      }
      if (ix.ctx.config.normal) {
        const NormalStats n = normalStats(ix.of(t, p, false));
        row.push_back(fixed(quantile(n.levelsWon, 0.5), 0));
      }
    }
    rows.push_back(row);
  }
  Row head{"tuning", "remote values"};
  for (const auto& p : ix.profiles) {
    if (ix.ctx.config.endless) head.push_back(p + ": endless minutes, median (p10–p90)");
    if (ix.ctx.config.normal) head.push_back(p + ": normal levels won in the run (median)");
  }
  // Without endless games the series have no values, so there is no chart to draw.
  if (ix.ctx.config.endless)
    o << barChart(
        {"Endless games that last 3 to 8 minutes (games above the bars)", "games", "tuning", true},
        cats, within, 900);
  o << table(head, rows);
  return o.str();
}

// The measures an onlooker takes of a player (from the first tuning's games, both modes),
// beside what studies of people and common sense expect.
struct PlayerMeasures {
  // gaps, balloons and fitts belong together: entry i of each describes the same press, and the
  // correlations in measuresTable depend on that pairing.
  std::vector<double> gaps, balloons, fitts, slips, ranks;
  // Seconds until the first press, by word length.
  std::map<int, std::vector<double>> firstPress;
  int known6 = 0, known7 = 0;
};

PlayerMeasures measuresOf(const Index& ix, const std::string& profile) {
  PlayerMeasures m;
  Runs runs = ix.of(0, profile, false);
  const Runs endless = ix.of(0, profile, true);
  // Joins both modes into one list before anything is pooled. Each pooled call then goes through
  // the same runs in the same order, which the paired lists need.
  runs.insert(runs.end(), endless.begin(), endless.end());
  m.gaps = pooled(runs, "gapSeconds");
  m.balloons = pooled(runs, "gapBalloons");
  m.fitts = pooled(runs, "gapFitts");
  m.slips = pooled(runs, "slipWidths");
  m.ranks = pooled(runs, "wordRanks");
  // Makes an entry for every length, even an empty one, so that the at() calls in measuresTable
  // find their key.
  for (int len = kShortest; len <= kLongest; ++len)
    m.firstPress[len] = pooled(runs, "firstPress" + std::to_string(len));
  // Each run reports how many words its player knows, so adding the runs up would multiply the
  // figure by the number of games. The largest one is kept.
  for (const RunRecord* r : runs) {
    if (const auto it = r->bot.find("known6"); it != r->bot.end())
      m.known6 = std::max(m.known6, it->second);
    if (const auto it = r->bot.find("known7"); it != r->bot.end())
      m.known7 = std::max(m.known7, it->second);
  }
  return m;
}

// Gives the share of words whose rank is top or better, with top itself included. Ranks 100, 2500,
// 3000 and 9000 with a top of 2500 give "50 % (2 of 4)".
std::string shareText(const std::vector<double>& ranks, double top) {
  if (ranks.empty()) return "–";
  const auto n = std::count_if(ranks.begin(), ranks.end(), [top](double r) { return r <= top; });
  return percent(double(n) / static_cast<double>(ranks.size())) + " (" + std::to_string(n) +
         " of " + std::to_string(ranks.size()) + ")";
}

// Sets each player's measures beside the values expected of people. The columns are the players,
// and the last one holds fixed text.
std::string measuresTable(const Index& ix) {
  Row head{"measure"};
  for (const auto& p : ix.profiles) head.push_back(p);
  head.push_back("people (studies and common sense)");
  std::vector<PlayerMeasures> ms;
  // Measured once for each player and then used by all the rows, since pooling goes through every
  // game.
  for (const auto& p : ix.profiles) ms.push_back(measuresOf(ix, p));
  std::vector<Row> rows;
  // Adds one row by calling f for each player in the order of the headings. f returns the finished
  // cell text, so it also decides what an empty sample looks like.
  const auto row = [&](const std::string& name, const std::string& people, auto f) {
    Row r{name};
    for (const PlayerMeasures& m : ms) r.push_back(f(m));
    r.push_back(people);
    rows.push_back(r);
  };
  row("seconds between presses within a word, median / p90 (presses)",
      "about 0.6–1.5 s, a long right tail", [](const PlayerMeasures& m) {
        return m.gaps.empty()
                   ? std::string("–")
                   : fixed(quantile(m.gaps, 0.5), 2) + " / " + fixed(quantile(m.gaps, 0.9), 2) +
                         " (" + std::to_string(m.gaps.size()) + ")";
      });
  row("correlation of that time with balloons on the field / with the press's Fitts index",
      "clearly positive", [](const PlayerMeasures& m) {
        return fixed(pearson(m.gaps, m.balloons), 2) + " / " + fixed(pearson(m.gaps, m.fitts), 2);
      });
  row("first press after a word it knows becomes spellable, 3 / 5 / 7 letters, median s (bars)",
      "grows with the letters to find", [](const PlayerMeasures& m) {
        std::string out;
        // Joins the three medians with slashes in the order the row's name gives. Each carries its
        // own count, so one length can be marked "few" while the others are not.
        for (int len : {3, 5, 7})
          out += (out.empty() ? "" : " / ") + medianText(m.firstPress.at(len));
        return out;
      });
  row("words played among the 2,500 most frequent (words)",
      "a novice plays mostly very common words",
      [](const PlayerMeasures& m) { return shareText(m.ranks, 2500); });
  row("median usage rank of the words played", "lower for a novice",
      [](const PlayerMeasures& m) { return medianText(m.ranks, 0); });
  row("6- and 7-letter words known", "a novice knows some", [](const PlayerMeasures& m) {
    return std::to_string(m.known6) + " / " + std::to_string(m.known7);
  });
  row("slips: distance from the aimed balloon, median balloon widths (slips)",
      "mostly on a neighbour (about 1)",
      [](const PlayerMeasures& m) { return medianText(m.slips, 2); });
  return "<p>What an onlooker measures of each player, from every game of the first tuning. A "
         "word's usage rank is its place in the players' usage list (players/data); counts in "
         "brackets; \"few\" marks a median of fewer than " +
         std::to_string(kFewSamples) + " samples.</p>\n" + table(head, rows);
}

// Lists every known player, including those that took no part in these runs. The formulas are
// spelt out here as text around the profile's numbers, so a change to how a player's times are
// worked out needs a change here too. In the noticing time a rank of 1000 adds ln 2, about 0.69,
// times recallPerLogRank.
std::string profileTable() {
  std::vector<Row> rows;
  for (const PlayerProfile& p : playerProfiles())
    rows.push_back(
        {std::string(p.name),
         "half at rank " + fixed(p.knowHalfRank, 0) + " (steepness " + fixed(p.knowSteepness, 1) +
             ")",
         fixed(p.scanSeconds, 2) + " s a balloon; " + fixed(p.recallBase, 2) + " + " +
             fixed(p.recallPerLogRank, 2) + " × ln(1 + rank/1000) + " +
             fixed(p.recallPerLetter, 2) + " × letters",
         fixed(p.findBase, 2) + " + " + fixed(p.findPerBalloon, 3) + " × balloons × U(0,1)",
         fixed(p.fittsA, 2) + " + " + fixed(p.fittsB, 2) + " × ID",
         percent(p.lapseRate) + " of " + fixed(p.lapseSeconds, 1) + " s", percent(p.slipRate),
         percent(p.wrongWordRate), percent(p.skipRate), percent(p.scorePopRate)});
  return table({"player", "words known (by usage rank)", "noticing a word (s)",
                "finding a balloon (s)", "reaching it (Fitts, s)", "lapses", "slips", "wrong words",
                "uses an offered skip", "pops a score balloon"},
               rows);
}

// Written into the page itself, so that the report stays a single file with no style sheet to
// load. The row class is the one barSection puts around its charts, and it lets them wrap in a
// narrow window.
constexpr const char* kStyle =
    "body{font-family:system-ui,sans-serif;margin:24px;max-width:1180px;color:#222}"
    "table{border-collapse:collapse;margin:8px 0 20px;font-size:13px}"
    "th,td{border:1px solid #ccc;padding:3px 7px;text-align:right}th{background:#f3f3f3}"
    "tr th:first-child{text-align:left}h2{margin-top:36px;border-bottom:1px solid #ddd}"
    ".row{display:flex;flex-wrap:wrap;gap:12px}svg{font-size:11px}"
    ".t{font-weight:600;font-size:13px}.g{stroke:#e4e4e4}.yl{text-anchor:end}"
    ".xl,.al,.n{text-anchor:middle}.n{font-size:9px;fill:#555}code{background:#f3f3f3;padding:1px "
    "4px}";

}  // namespace

// Puts the page together from the introduction, the list of tunings and the sections. The command,
// version and commit are escaped here because they do not pass through table.
std::string balanceReport(const std::vector<RunRecord>& runs, const ReportContext& ctx) {
  const Index ix{runs, ctx, profilesIn(runs)};
  std::ostringstream o;
  o << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
    << "<title>Letterloft balance report</title><style>" << kStyle << "</style></head><body>\n"
    << "<h1>Letterloft balance report</h1>\n<p>" << ctx.config.seeds
    << " seeded headless games per player and mode; a normal-mode run plays "
    << fixed(ctx.config.normalMinutes, 0)
    << (ctx.config.startLevel > 0
            ? " minutes from stored level " + std::to_string(ctx.config.startLevel) +
                  " as a returning player (tutorials seen, ads)"
            : std::string(" minutes from a first launch (level 0, tutorials, ads)"))
    << ", an endless run (a first launch) plays until its first loss or "
    << fixed(ctx.config.endlessCapMinutes, 0) << " minutes. Made by <code>"
    << escapeHtml(ctx.command) << "</code> (letterloft " << escapeHtml(ctx.version) << ", commit "
    << escapeHtml(ctx.commit.empty() ? std::string("not told") : ctx.commit) << ") in "
    << fixed(ctx.wallSeconds, 0) << " s. Numbers over bars count the samples behind them; pale "
    << "bars and medians marked \"few\" rest on fewer than " << kFewSamples << ".</p>\n<ul>";
  // Labels and remote values come from the command line, so they are escaped before they go into
  // the page. A tuning without values is described as the shipped one.
  for (const Tuning& t : ctx.config.tunings) {
    std::string remotes;
    for (const auto& r : t.remotes) remotes += (remotes.empty() ? "" : ", ") + r;
    o << "<li><b>" << escapeHtml(t.label)
      << "</b>: " << (remotes.empty() ? "the shipped remote values" : escapeHtml(remotes))
      << "</li>";
  }
  // The endless section is left out when that mode was not played. The sections on losses, word
  // bars, letters, power-ups and the players' counts instead skip a missing mode by themselves,
  // through modes().
  o << "</ul>\n<h2>The players</h2>\n"
    << profileTable() << "<h2>The players against people</h2>\n"
    << measuresTable(ix) << "<h2>At a glance</h2>\n"
    << glance(ix) << "<h2>Normal mode: winning levels</h2>\n"
    << normalSection(ix)
    << "<h2>Where and why games are lost</h2>\n<p>A loss counts as the thorn's when it stood "
       "1.5 steps or more above its start; as having no word when a word the player knows could "
       "be spelt less than a fifth of the last 15 s; otherwise the pile outpaced the player.</p>\n"
    << lossSection(ix)
    << (ctx.config.endless ? "<h2>Endless mode: length and score</h2>\n" + endlessSection(ix)
                           : std::string())
    << "<h2>From a new word bar to a spellable word</h2>\n"
    << barSection(ix) << "<h2>Letter mix</h2>\n"
    << letterSection(ix) << "<h2>Power-ups</h2>\n"
    << powerSection(ix) << "<h2>Tuning: what the remote keys can and cannot do</h2>\n"
    << tuningSection(ix) << "<h2>The players' own counts</h2>\n"
    << playerSection(ix) << "</body></html>\n";
  return o.str();
}

// Returns one line for each tuning and player, for the terminal. It is plain text, so nothing is
// escaped.
std::string headline(const std::vector<RunRecord>& runs, const ReportContext& ctx) {
  const Index ix{runs, ctx, profilesIn(runs)};
  std::ostringstream o;
  ix.forEach([&](int t, const std::string& p) {
    const NormalStats n = normalStats(ix.of(t, p, false));
    const EndlessStats e = endlessStats(ix.of(t, p, true));
    // Pools the waits of all word lengths before taking the median, so a length with many bars
    // weighs more. Waits of 1 and 2 s for three letters and 9 s for four give 2 s.
    std::vector<double> bars;
    for (const auto& [len, s] : barStats(ix.of(t, p, false)).seconds)
      bars.insert(bars.end(), s.begin(), s.end());
    o << ix.name(t, p) << ": level " << ctx.config.startLevel << " won at first try "
      << percent(n.level0WinRate) << ", levels won in " << fixed(ctx.config.normalMinutes, 0)
      << " min (median) " << fixed(quantile(n.levelsWon, 0.5), 0) << ", endless median "
      << fixed(quantile(e.minutes, 0.5)) << " min / score " << fixed(quantile(e.scores, 0.5), 0)
      << ", a new bar spellable after (median, normal mode) " << fixed(quantile(bars, 0.5))
      << " s\n";
  });
  return o.str();
}

}  // namespace letterloft::balance
