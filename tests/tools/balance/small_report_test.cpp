// A small balance report made end to end (a few seeds of real headless games, the shipped
// values against two tunings): every chart counts what stands behind its bars and names
// every one of its series in the legend, and the page says what it was made from and with.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tools/balance/balance_report.h"
#include "tools/balance/balance_runner.h"
#include "tools/balance/svg_chart.h"

using namespace letterloft::balance;

namespace {

std::string unescape(std::string s) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                 {"&gt;", ">"},
                                 {"&quot;", "\""},
                                 {"&amp;", "&"}})
    for (auto p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
      s.replace(p, from.size(), to);
  return s;
}

// The series a chart draws: the text of each bar's or line's title up to its value.
std::set<std::string> drawnSeries(const std::string& svg) {
  std::set<std::string> out;
  static const std::regex bar(R"(<rect [^>]*><title>([^<]*)</title>)");
  static const std::regex line(R"(<path [^>]*><title>([^<]*)</title>)");
  for (std::sregex_iterator it(svg.begin(), svg.end(), bar), end; it != end; ++it) {
    const std::string t = unescape((*it)[1]);
    // "<series>, <category>: <value> (n = ..)": the series ends at the last ", " before
    // the last ": ".
    const auto colon = t.rfind(": ");
    out.insert(t.substr(0, t.rfind(", ", colon)));
  }
  for (std::sregex_iterator it(svg.begin(), svg.end(), line), end; it != end; ++it)
    out.insert(unescape((*it)[1]));
  return out;
}

std::set<std::string> legendOf(const std::string& svg) {
  std::set<std::string> out;
  static const std::regex lg(R"(<text [^>]*class="lg">([^<]*)</text>)");
  for (std::sregex_iterator it(svg.begin(), svg.end(), lg), end; it != end; ++it)
    out.insert(unescape((*it)[1]));
  return out;
}

}  // namespace

TEST(SmallReportTest, EveryChartHasItsCountsAndAFullLegend) {
  BalanceConfig c;
  c.seeds = 2;
  c.jobs = 4;
  c.profiles = {"novice", "expert"};
  c.normalMinutes = 1;
  c.endlessCapMinutes = 1;
  c.tunings.push_back({"ramp over 20 s", {"mid_spawn_point=20"}});
  c.tunings.push_back({"1.2 s start", {"max_spawn_time=1.2"}});
  const auto dir = std::filesystem::path(::testing::TempDir()) / "letterloft_small_report";
  std::string error;
  const auto runs = runAll(c, dir, error);
  ASSERT_TRUE(runs) << error;
  ASSERT_EQ(runs->size(), 3u * 2 * 2 * 2);
  ReportContext ctx;
  ctx.config = c;
  ctx.command = "balance --seeds 2";
  ctx.version = "0.1.0";
  ctx.commit = "abc123def456";
  ctx.letterWeights = {{"A", 3}, {"E", 2}, {"Ş", 1}};
  const std::string html = balanceReport(*runs, ctx);

  EXPECT_NE(html.find("commit abc123def456"), std::string::npos);
  EXPECT_NE(html.find("balance --seeds 2"), std::string::npos);
  for (const char* remote : {"mid_spawn_point=20", "max_spawn_time=1.2"})
    EXPECT_NE(html.find(remote), std::string::npos) << remote;
  EXPECT_NE(html.find("The players against people"), std::string::npos);

  int charts = 0;
  for (auto p = html.find("<svg"); p != std::string::npos; p = html.find("<svg", p + 1)) {
    const std::string svg = html.substr(p, html.find("</svg>", p) - p);
    const std::string title = svg.substr(svg.find("class=\"t\">") + 10, 60);
    SCOPED_TRACE(title);
    ++charts;
    const auto drawn = drawnSeries(svg);
    const auto legend = legendOf(svg);
    EXPECT_FALSE(legend.empty());
    for (const std::string& s : drawn) EXPECT_TRUE(legend.count(s)) << "not in the legend: " << s;
    // Every bar carries its count: in its title and as the number over it.
    std::size_t bars = 0, counted = 0, numbers = 0;
    for (auto b = svg.find("<rect x"); b != std::string::npos; b = svg.find("<rect x", b + 1)) {
      const std::string rect = svg.substr(b, svg.find("</rect>", b) - b);
      if (rect.find("<title>") == std::string::npos) continue;  // a legend swatch
      ++bars;
      if (rect.find("(n = ") != std::string::npos) ++counted;
    }
    for (auto n = svg.find("class=\"n\""); n != std::string::npos;
         n = svg.find("class=\"n\"", n + 1))
      ++numbers;
    EXPECT_EQ(counted, bars);
    EXPECT_EQ(numbers, bars);
    // A line chart counts its runs in the legend.
    if (svg.find("<path") != std::string::npos) {
      for (const std::string& s : legend) EXPECT_NE(s.find(" runs)"), std::string::npos) << s;
    }
  }
  EXPECT_GE(charts, 8);
  // Bars resting on few samples are drawn pale, and tables mark such medians.
  EXPECT_NE(html.find("fill-opacity"), std::string::npos);
  EXPECT_NE(html.find("(few: "), std::string::npos);
}
