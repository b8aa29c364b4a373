/*
 * Builds bar and line charts as strings of SVG markup. Both charts take the same path: frameFor
 * picks the value scale, open writes the root element, axes draws the grid and titles, then come
 * the bars or lines, the category labels and the legend. Frame carries the scale to the drawing
 * steps, and the margins are constants shared by them. Text and grid lines carry only class names
 * and no style is written here, so the surrounding page has to style them; a grid line has no
 * stroke until it does.
 */
#include "tools/balance/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace letterloft::balance {

namespace {

// A palette that stays apart for readers with the common colour-vision deficiencies.
constexpr const char* kColours[] = {"#0072B2", "#E69F00", "#009E73", "#CC79A7",
                                    "#56B4E9", "#D55E00", "#F0E442", "#000000"};
// The height of a chart with a single legend row. The plot runs from y = 34 to y = 236, and the
// bottom margin holds the category labels at 252, the x title at 268 and the first legend row at
// 292.
constexpr int kHeight = 300;
constexpr int kLeft = 60, kRight = 16, kTop = 34, kBottom = 64;

// The palette wraps, so the ninth series has the colour of the first.
const char* colour(std::size_t i) { return kColours[i % std::size(kColours)]; }
const char* colourOf(const std::vector<Series>& series, std::size_t i) {
  return colour(series[i].colour >= 0 ? static_cast<std::size_t>(series[i].colour) : i);
}
// A dash number above 0 wins over the plain dashed flag, and numbers past the table wrap, so 5 is
// solid again. The result is never null; callers test its first character to see whether there is
// a pattern.
const char* dashOf(const Series& s) {
  constexpr const char* kDashes[] = {"", "6 4", "2 3", "9 3 2 3", "1 3"};
  if (s.dash > 0) return kDashes[static_cast<std::size_t>(s.dash) % std::size(kDashes)];
  return s.dashed ? "6 4" : "";
}

// A round step for about five grid lines up to `top`.
double niceStep(double top) {
  // The top must be above 0 for the logarithm. A top of 37 gives raw 7.4 and mag 1, and the first
  // multiple that reaches 7.4 is 10; a top of 0.8 gives raw 0.16, mag 0.1 and a step of 0.2.
  const double raw = top / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= m * mag) return m * mag;
  // raw lies between mag and 10 * mag, so the loop normally returns; this covers a rounding error
  // at the upper edge.
  return 10 * mag;
}

// Maps values to pixels. SVG's y grows downwards, so y(0) is the lowest line of the plot and
// y(top) the highest; top must not be 0.
struct Frame {
  int width;
  double top, step;
  [[nodiscard]] double plotW() const { return width - kLeft - kRight; }
  [[nodiscard]] double plotH() const { return kHeight - kTop - kBottom; }
  [[nodiscard]] double y(double v) const { return kTop + plotH() * (1 - v / top); }
};

Frame frameFor(const std::vector<Series>& series, int width) {
  double top = 0;
  for (const Series& s : series)
    for (const auto& v : s.values)
      if (v) top = std::max(top, *v);
  // With no values, or nothing above 0, the scale runs to 1, which keeps niceStep and Frame::y
  // from working with a top of 0.
  if (top <= 0) top = 1;
  const double step = niceStep(top);
  // The top is rounded up to a whole number of steps so that the highest grid line closes the
  // plot: 37 with a step of 10 becomes 40.
  return {width, std::ceil(top / step) * step, step};
}

// Percentages keep at most one decimal: 0.1234 becomes 123.4, rounds to 123 and prints as "12.3%".
// %g drops trailing zeros, so 0.5 prints as "50%".
std::string label(double v, bool percent) {
  char buf[32];
  if (percent)
    std::snprintf(buf, sizeof buf, "%g%%", std::round(v * 1000) / 10);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

void axes(std::ostringstream& o, const Frame& f, const ChartText& t) {
  o << "<text x=\"" << kLeft << "\" y=\"18\" class=\"t\">" << escapeHtml(t.title) << "</text>\n";
  // Adding step repeatedly gathers rounding errors; the half step of slack keeps the top line from
  // being lost to them.
  for (double v = 0; v <= f.top + f.step / 2; v += f.step) {
    const double y = f.y(v);
    o << "<line x1=\"" << kLeft << "\" x2=\"" << f.width - kRight << "\" y1=\"" << y << "\" y2=\""
      << y << "\" class=\"g\"/>"
      << "<text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" class=\"yl\">"
      << label(v, t.percent) << "</text>\n";
  }
  // The origin is moved before the turn, so the label rotates about its own place beside the
  // middle of the plot.
  o << "<text transform=\"translate(14," << kTop + f.plotH() / 2 << ") rotate(-90)\" class=\"al\">"
    << escapeHtml(t.yLabel) << "</text>\n";
  o << "<text x=\"" << kLeft + f.plotW() / 2 << "\" y=\"" << kTop + f.plotH() + 32
    << "\" class=\"al\">" << escapeHtml(t.xLabel) << "</text>\n";
}

void xLabels(std::ostringstream& o, const Frame& f, const std::vector<std::string>& cats) {
  // The same band formula as in the charts, which is what puts labels under their marks. Counting
  // at least one category avoids dividing by zero.
  const double band = f.plotW() / static_cast<double>(std::max<std::size_t>(cats.size(), 1));
  // Every label when they fit, else every n-th.
  const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>(28 / band) + 1);
  for (std::size_t i = 0; i < cats.size(); i += every)
    o << "<text x=\"" << kLeft + band * (static_cast<double>(i) + 0.5) << "\" y=\""
      << kTop + f.plotH() + 16 << "\" class=\"xl\">" << escapeHtml(cats[i]) << "</text>\n";
}

constexpr int kLegendRow = 16;

double legendWidth(const Series& s) {
  // About 6.5 px a character at 11 px; UTF-8 continuation bytes take no room.
  std::size_t chars = 0;
  for (unsigned char c : s.name) chars += (c & 0xC0) != 0x80;
  // The 24 px are the 16 before the text, where the swatch goes, and 8 of space after it.
  return 24 + 6.5 * static_cast<double>(chars);
}

// The legend's rows: every series named, wrapping to a new row when one is full.
std::vector<std::vector<std::size_t>> legendRows(const std::vector<Series>& series, int width) {
  // Starting with one row keeps back() valid and gives heightFor at least one row even without
  // series.
  std::vector<std::vector<std::size_t>> rows(1);
  double x = kLeft;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const double w = legendWidth(series[i]);
    // The check for an empty row lets a name wider than the chart stand alone in its row, without
    // leaving a blank row before it.
    if (!rows.back().empty() && x + w > width - kRight) {
      rows.emplace_back();
      x = kLeft;
    }
    rows.back().push_back(i);
    x += w;
  }
  return rows;
}

int heightFor(const std::vector<Series>& series, int width) {
  // The first row already fits in kHeight, so only further rows add to it: three rows give 332.
  return kHeight + kLegendRow * (static_cast<int>(legendRows(series, width).size()) - 1);
}

void legend(std::ostringstream& o, const Frame& f, const std::vector<Series>& series,
            bool lines = false) {
  // The rows must be worked out with the width given to heightFor, or the legend could run past
  // the bottom of the image.
  const auto rows = legendRows(series, f.width);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double x = kLeft;
    const double y = kHeight - 8 + kLegendRow * static_cast<double>(r);
    for (std::size_t i : rows[r]) {
      if (lines)
        o << "<line x1=\"" << x - 4 << "\" x2=\"" << x + 14 << "\" y1=\"" << y - 4 << "\" y2=\""
          << y - 4 << "\" stroke=\"" << colourOf(series, i) << "\" stroke-width=\"2\""
          << (*dashOf(series[i]) ? " stroke-dasharray=\"" + std::string(dashOf(series[i])) + "\""
                                 : "")
          << "/>";
      else
        o << "<rect x=\"" << x << "\" y=\"" << y - 9 << "\" width=\"12\" height=\"10\" fill=\""
          << colourOf(series, i) << "\"/>";
      o << "<text x=\"" << x + 16 << "\" y=\"" << y << "\" class=\"lg\">"
        << escapeHtml(series[i].name) << "</text>\n";
      // Advances by the width legendRows reckoned with, so each entry lands where the wrapping
      // assumed.
      x += legendWidth(series[i]);
    }
  }
}

std::string open(int width, int height) {
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
    << "\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\">\n";
  return o.str();
}

}  // namespace

// Works byte by byte, which leaves UTF-8 letters whole because none of their bytes equals an ASCII
// character. A single quote is not replaced, so the result belongs in element text or
// double-quoted attributes.
std::string escapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string fixed(std::optional<double> v, int decimals) {
  // NaN and infinity are shown like a missing value.
  if (!v || !std::isfinite(*v)) return "–";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, *v);
  return buf;
}

std::string barChart(const ChartText& text, const std::vector<std::string>& categories,
                     const std::vector<Series>& series, int width) {
  const Frame f = frameFor(series, width);
  std::ostringstream o;
  o << open(width, heightFor(series, width));
  axes(o, f, text);
  const double band = f.plotW() / static_cast<double>(std::max<std::size_t>(categories.size(), 1));
  // The bars of a category share 80% of its band, with 10% free on either side. At width 720 with
  // four categories and two series, a band is 161 px and a bar 64.4 px, so the second bar starts
  // at 60 + 16.1 + 64.4 = 140.5.
  const double barW = band * 0.8 / static_cast<double>(std::max<std::size_t>(series.size(), 1));
  for (std::size_t c = 0; c < categories.size(); ++c) {
    for (std::size_t s = 0; s < series.size(); ++s) {
      // A missing value leaves its slot empty, so the other series keep their places in the band.
      if (c >= series[s].values.size() || !series[s].values[c]) continue;
      const double v = *series[s].values[c];
      const double x =
          kLeft + band * static_cast<double>(c) + band * 0.1 + barW * static_cast<double>(s);
      // A zero still shows, as a hairline on the axis.
      const double h = std::max(f.y(0) - f.y(v), 1.0);
      const bool told = c < series[s].counts.size();
      const int n = told ? series[s].counts[c] : 0;
      // Only a value that comes with a count can be pale: 9 samples are few, 10 are not.
      const bool few = told && n < kFewSamples;
      o << "<rect x=\"" << x << "\" y=\"" << f.y(0) - h << "\" width=\"" << std::max(barW - 1, 1.0)
        << "\" height=\"" << h << "\" fill=\"" << colour(s) << "\""
        << (few ? " fill-opacity=\"0.3\" stroke=\"" + std::string(colour(s)) + "\"" : "")
        << "><title>"
        << escapeHtml(series[s].name + ", " + categories[c] + ": " + label(v, text.percent) +
                      (told ? " (n = " + std::to_string(n) + (few ? ", few" : "") + ")" : ""))
        << "</title></rect>\n";
      if (told)
        o << "<text x=\"" << x + barW / 2 << "\" y=\"" << f.y(0) - h - 3 << "\" class=\"n\">" << n
          << "</text>\n";
    }
  }
  xLabels(o, f, categories);
  legend(o, f, series);
  o << "</svg>\n";
  return o.str();
}

std::string lineChart(const ChartText& text, const std::vector<std::string>& categories,
                      const std::vector<Series>& series, int width) {
  const Frame f = frameFor(series, width);
  std::ostringstream o;
  o << open(width, heightFor(series, width));
  axes(o, f, text);
  const double band = f.plotW() / static_cast<double>(std::max<std::size_t>(categories.size(), 1));
  for (std::size_t s = 0; s < series.size(); ++s) {
    std::string path;
    // Tells whether the previous category had a point. A missing value lifts the pen, so the line
    // breaks there instead of bridging the gap: 3, none, 5, 6 becomes M, then M and L.
    bool pen = false;
    for (std::size_t c = 0; c < categories.size() && c < series[s].values.size(); ++c) {
      if (!series[s].values[c]) {
        pen = false;
        continue;
      }
      char buf[64];
      std::snprintf(buf, sizeof buf, "%c%.1f %.1f ", pen ? 'L' : 'M',
                    kLeft + band * (static_cast<double>(c) + 0.5), f.y(*series[s].values[c]));
      path += buf;
      pen = true;
    }
    // Without fill="none" SVG would fill the area the path encloses.
    o << "<path d=\"" << path << "\" fill=\"none\" stroke=\"" << colourOf(series, s)
      << "\" stroke-width=\"2\""
      << (*dashOf(series[s]) ? " stroke-dasharray=\"" + std::string(dashOf(series[s])) + "\"" : "")
      << "><title>" << escapeHtml(series[s].name) << "</title></path>\n";
  }
  xLabels(o, f, categories);
  legend(o, f, series, true);
  o << "</svg>\n";
  return o.str();
}

}  // namespace letterloft::balance
