/*
 * Renders the balance report from made-up run records and searches the resulting HTML as plain
 * text. One helper builds the records and another the matching context; both take the number of
 * tunings, and the two must agree because a record refers to its tuning by index. The test goes
 * through the page once with a single tuning and once with two, since labels matter only when
 * there is something to compare.
 */
#include "tools/balance/balance_report.h"

#include <gtest/gtest.h>

using namespace letterloft::balance;

namespace {

// Yields four records per tuning, one for each pair of profile and mode.
std::vector<RunRecord> records(int tunings) {
  std::vector<RunRecord> out;
  for (int t = 0; t < tunings; ++t)
    for (const char* p : {"novice", "expert"})
      for (bool endless : {false, true}) {
        RunRecord r;
        r.tuning = t;
        r.profile = p;
        r.endless = endless;
        r.seconds = 300;
        GameRecord g;
        g.start = 6;
        g.end = 100;
        // Normal games are won and endless ones lost, so both the winning and the losing sections
        // have data. The level is left at its default, and the headline check below counts these
        // wins as level 0 won at the first try.
        g.outcome = endless ? GameRecord::Outcome::Lost : GameRecord::Outcome::Won;
        if (endless) g.cause = LossCause::Pace;
        r.games = {g};
        // One bar became spellable after 1.5 s and the other never did.
        r.bars = {{3, 1.5}, {4, std::nullopt}};
        r.spawned = {{"A", 10}, {"Ş", 2}};
        r.power = {{"Red activated", 1}};
        r.bot = {{"presses", 50}, {"words", 9}};
        out.push_back(r);
      }
  return out;
}

ReportContext context(int tunings) {
  ReportContext c;
  c.config.seeds = 1;
  c.command = "balance --seeds 1";
  c.version = "0.1.0";
  c.letterWeights = {{"A", 3}, {"Ş", 1}};
  // The pushed tuning is the one that records with index 1 refer to. Its label has angle brackets
  // so that missing escaping would show.
  if (tunings > 1) c.config.tunings.push_back({"<faster>", {"max_spawn_time=1.2"}});
  return c;
}

}  // namespace

// The page stands alone: no script, nothing to fetch; every section is there, and the
// tunings compared are named (their labels escaped).
TEST(BalanceReportTest, OneSelfContainedPageWithEverySection) {
  for (int tunings : {1, 2}) {
    SCOPED_TRACE(tunings);
    const std::string html = balanceReport(records(tunings), context(tunings));
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("<link"), std::string::npos);
    std::size_t http = 0;
    // The SVG namespace, 26 characters long, is an identifier that browsers do not fetch, so it is
    // the one match allowed.
    for (auto p = html.find("http"); p != std::string::npos; p = html.find("http", p + 1))
      if (html.compare(p, 26, "http://www.w3.org/2000/svg") != 0) ++http;
    EXPECT_EQ(http, 0u);
    for (const char* section :
         {"At a glance", "Normal mode: winning levels", "Where and why games are lost",
          "Endless mode", "From a new word bar to a spellable word", "Letter mix", "Power-ups"})
      EXPECT_NE(html.find(section), std::string::npos) << section;
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(html.find("<faster>"), std::string::npos);
    if (tunings == 2) {
      EXPECT_NE(html.find("&lt;faster&gt;"), std::string::npos);
      EXPECT_NE(html.find("max_spawn_time=1.2"), std::string::npos);
      EXPECT_NE(html.find("expert · &lt;faster&gt;"), std::string::npos);
    }
    // The default tuning is named in the headline only when there is a second one to tell it from.
    EXPECT_NE(headline(records(tunings), context(tunings))
                  .find("novice" + std::string(tunings > 1 ? " · shipped defaults" : "") +
                        ": level 0 won at first try 100 %"),
              std::string::npos);
  }
}
