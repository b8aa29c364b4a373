#pragma once
// Plain SVG charts for the balance report, drawn into the page itself (no script, no
// network at view time): grouped bars and lines over labelled categories.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace letterloft::balance {

struct Series {
  Series() = default;
  Series(std::string n, std::vector<std::optional<double>> v)
      : name(std::move(n)), values(std::move(v)) {}

  std::string name;
  std::vector<std::optional<double>> values;  // one per category; none: no point or bar
  bool dashed = false;                        // lines only
  // Lines only: the palette entry (-1: the series' place) and a dash pattern (0 solid,
  // 1-4 ever shorter dashes), so that many lines can share few colours.
  int colour = -1;
  int dash = 0;
  // How many samples stand behind each value (empty: not told). Bars show the count
  // above them, and a bar of fewer than kFewSamples is drawn pale.
  std::vector<int> counts;
};

// Fewer samples than this make a median or share that is marked as uncertain.
constexpr int kFewSamples = 10;

struct ChartText {
  std::string title;
  std::string yLabel;
  std::string xLabel;
  // Values are fractions shown as percentages.
  bool percent = false;
};

// Bars of every series side by side over each category.
[[nodiscard]] std::string barChart(const ChartText& text,
                                   const std::vector<std::string>& categories,
                                   const std::vector<Series>& series, int width = 720);
// One line per series through its values over the categories.
[[nodiscard]] std::string lineChart(const ChartText& text,
                                    const std::vector<std::string>& categories,
                                    const std::vector<Series>& series, int width = 720);
// Text made safe inside HTML and SVG.
[[nodiscard]] std::string escapeHtml(const std::string& text);
// "12.3" with `decimals` after the point; "–" for none.
[[nodiscard]] std::string fixed(std::optional<double> v, int decimals = 1);

}  // namespace letterloft::balance
