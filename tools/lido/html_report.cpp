/*
 * Turns the totals, samples and milestones of one run into a single HTML page: a table of figures
 * and four SVG charts, all built as strings. Each chart sets the ranges of an Axes, lets DrawAxes
 * draw the frame, then places its shapes with that Axes' X and Y. DrawAxes may raise maxY to a
 * round value, so whatever is placed by Y has to come after it. IsHtmlReport is the counterpart of
 * HtmlReport: it recognises a finished page by marks in its head.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string_view>

#include "tools/lido/run_stats.h"

namespace lido {
namespace {

// Marks the page as lido's, so that a later run may replace it (and nothing else).
constexpr std::string_view kGenerator = "<meta name='generator' content='lido run report'>";
// What marks the pages of earlier versions, which had no generator tag.
constexpr std::string_view kEarlierTitle = "<title>Lido run report</title>";

// The size of every chart in SVG units. Less the margins below, the plot is 756 by 182: x runs
// from 84 to 840, and y from 34 at the top down to 216 at the base line.
constexpr int kWidth = 860;
constexpr int kHeight = 260;
// The margins hold, apart from each other and from the plot: the legend above the plot, the
// y axis's title and tick labels on the left, the minute ticks and their title below.
constexpr int kLeft = 84;
constexpr int kRight = 20;
constexpr int kTop = 34;
constexpr int kBottom = 44;

// For text between tags only: an apostrophe passes through unchanged, and the attributes on this
// page are quoted with apostrophes.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One decimal, for coordinates as well as for figures people read. snprintf cuts a number too long
// for the buffer instead of writing past it.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// A round step (1, 2 or 5 times a power of ten, at least 1) that cuts 0..maximum into about
// four parts.
double TickStep(double maximum) {
  // The floor of 1 keeps every step a whole number, so the rounded tick labels are exact, and
  // keeps log10 away from zero.
  const double rough = std::max(1.0, maximum / 4.0);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / power;
  // For a maximum of 900, rough is 225, power 100 and fraction 2.25, so the step is 500. A
  // fraction above 5 takes 10, which is the 1 of the next power.
  const double nice = fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0;
  return nice * power;
}

// Maps game seconds and values to SVG units. Both ranges are divisors and start at 1; the charts
// only ever raise them, so an empty run does not divide by zero.
struct Axes {
  double maxX = 1;
  double maxY = 1;
  double X(double x) const { return kLeft + x / maxX * (kWidth - kLeft - kRight); }
  // SVG counts y downwards, so the value is subtracted from the base line: 0 lands on 216 and maxY
  // on 34.
  double Y(double y) const { return kHeight - kBottom - y / maxY * (kHeight - kTop - kBottom); }
  // Raises maxY to a whole number of round steps, so that the top tick closes the plot.
  double RoundUpY() {
    const double step = TickStep(maxY);
    // A maxY of 900 with its step of 500 becomes 1000, giving ticks at 0, 500 and 1000. The outer
    // max leaves at least one step when maxY is 0.
    maxY = std::max(step, std::ceil(maxY / step) * step);
    return step;
  }
};

// Frame and minute ticks along x; with a title, round value ticks along y and the title
// turned up beside them.
void DrawAxes(std::ostringstream& svg, Axes& a, const std::string& yTitle) {
  svg << "<line x1='" << kLeft << "' y1='" << kHeight - kBottom << "' x2='" << kWidth - kRight << "' y2='"
      << kHeight - kBottom << "' stroke='#555'/>";
  svg << "<line x1='" << kLeft << "' y1='" << kTop << "' x2='" << kLeft << "' y2='" << kHeight - kBottom
      << "' stroke='#555'/>";
  const double minutes = a.maxX / 60.0;
  // Wider steps on longer runs keep the labels apart: 12 minutes get 13 ticks, 60 minutes get 13
  // as well, and beyond that there is one every ten minutes.
  const int step = minutes <= 12 ? 1 : minutes <= 60 ? 5 : 10;
  // A begun minute gets no tick of its own: a run of 12.5 minutes is marked at 0, 5 and 10.
  for (int m = 0; m <= static_cast<int>(minutes); m += step) {
    const double x = a.X(m * 60.0);
    svg << "<line x1='" << Num(x) << "' y1='" << kHeight - kBottom << "' x2='" << Num(x) << "' y2='"
        << kHeight - kBottom + 5 << "' stroke='#555'/><text x='" << Num(x) << "' y='" << kHeight - kBottom + 18
        << "' font-size='11' text-anchor='middle'>" << m << "</text>";
  }
  svg << "<text x='" << (kLeft + kWidth - kRight) / 2 << "' y='" << kHeight - 6
      << "' font-size='12' text-anchor='middle'>game minutes</text>";
  // Without a title maxY stays as the caller set it.
  if (yTitle.empty()) return;
  // This changes the caller's Axes, which is why it is passed by reference: the series drawn
  // afterwards must use the same raised maxY as these ticks.
  const double yStep = a.RoundUpY();
  // The small allowance keeps the top tick if adding up the steps overshoots maxY by a rounding
  // error.
  for (double v = 0; v <= a.maxY + 1e-9; v += yStep) {
    svg << "<line x1='" << kLeft - 5 << "' y1='" << Num(a.Y(v)) << "' x2='" << kLeft << "' y2='" << Num(a.Y(v))
        << "' stroke='#555'/><text x='" << kLeft - 8 << "' y='" << Num(a.Y(v) + 4)
        << "' font-size='11' text-anchor='end'>" << static_cast<long long>(std::llround(v)) << "</text>";
  }
  // Halfway down the plot, at 125. The text turns about its own anchor point, so it stays at x 16
  // and reads upwards.
  const int middle = (kTop + kHeight - kBottom) / 2;
  svg << "<text x='16' y='" << middle << "' font-size='12' text-anchor='middle' transform='rotate(-90 16 " << middle
      << ")'>" << Escape(yTitle) << "</text>";
}

// The series' names with their colours in one row above the plot, from the right.
void DrawLegend(std::ostringstream& svg, const std::vector<std::pair<std::string, std::string>>& entries) {
  double right = kWidth - kRight;
  // Walking the entries backwards while moving left leaves them in their given order when read
  // from the left.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // An estimate of 6.8 units per byte, as no font can be measured here. For "hired" that is 34,
    // so its entry starts at 840 - 34 - 22 = 784, and the next one to the left must end at 766.
    const double textWidth = 6.8 * static_cast<double>(it->first.size());
    const double x = right - textWidth - 22;
    svg << "<line x1='" << Num(x) << "' y1='15' x2='" << Num(x + 16) << "' y2='15' stroke='" << it->second
        << "' stroke-width='3'/><text x='" << Num(x + 20) << "' y='19' font-size='12'>" << Escape(it->first)
        << "</text>";
    right = x - 18;
  }
}

// The viewBox repeats the size so that the drawing scales as a whole when the page's style narrows
// it. The caller appends the closing tag.
std::string Open() {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(kWidth) + "' height='" +
         std::to_string(kHeight) + "' viewBox='0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
         "' style='background:#fffdf5;border:1px solid #ddd'>";
}

// Draws one series; `value` picks the figure from a sample. Call it after DrawAxes, when maxY is
// final. Without samples the point list is empty and nothing shows.
template <class Fn>
std::string Polyline(const std::vector<RunStats::Sample>& samples, const Axes& a, Fn value, const char* color) {
  std::ostringstream p;
  p << "<polyline fill='none' stroke='" << color << "' stroke-width='2' points='";
  for (const auto& s : samples) p << Num(a.X(s.gameSeconds)) << "," << Num(a.Y(value(s))) << " ";
  p << "'/>";
  return p.str();
}

std::string MoneyChart(const RunStats& stats) {
  Axes a;
  // At least one minute wide, so that a very short run still has ticks at 0 and 1. The maximum
  // below covers all three series, since they share one scale.
  a.maxX = std::max(60.0, stats.gameSeconds);
  for (const auto& s : stats.samples)
    a.maxY = std::max<double>(a.maxY, static_cast<double>(std::max({s.money, s.moneyEarned, s.moneyPaid})));
  std::ostringstream svg;
  svg << Open();
  DrawAxes(svg, a, "money");
  // Later lines cover earlier ones, so money in hand is drawn last and stays visible where the
  // lines meet.
  svg << Polyline(
      stats.samples, a, [](const auto& s) { return static_cast<double>(s.moneyPaid); }, "#e9c46a");
  svg << Polyline(
      stats.samples, a, [](const auto& s) { return static_cast<double>(s.moneyEarned); }, "#2a9d8f");
  svg << Polyline(
      stats.samples, a, [](const auto& s) { return static_cast<double>(s.money); }, "#e76f51");
  DrawLegend(svg, {{"paid by guests", "#e9c46a"}, {"money earned", "#2a9d8f"}, {"money in hand", "#e76f51"}});
  svg << "</svg>";
  return svg.str();
}

std::string TimelineChart(const RunStats& stats) {
  // Each kind's row, counted from the top, and its colour. The map iterates alphabetically, so the
  // row number, not the place in this list, decides where a kind appears.
  static const std::map<std::string, std::pair<int, const char*>> rows = {
      {"tutorial", {0, "#264653"}}, {"table", {1, "#8d6e63"}},   {"lounger", {2, "#2a9d8f"}},
      {"zone", {3, "#e9c46a"}},     {"upgrade", {4, "#f4a261"}}, {"helper", {5, "#e76f51"}},
  };
  Axes a;
  a.maxX = std::max(60.0, stats.gameSeconds);
  std::ostringstream svg;
  svg << Open();
  // Only the frame is drawn from this copy. It has the same maxX as `a`, so the dots below line up
  // with its minute ticks.
  Axes frame{a.maxX, 1};
  DrawAxes(svg, frame, "");  // the rows are named, not counted
  // One sixth of the plot for each of the six kinds, about 30.3 units. The 0.5 below centres a
  // row: row 0 lies at about 49.2 and row 5 at 200.8. A new kind needs this divisor changed too.
  const double rowHeight = (kHeight - kTop - kBottom) / 6.0;
  for (const auto& [kind, row] : rows) {
    const double y = kTop + rowHeight * (row.first + 0.5);
    svg << "<text x='" << kLeft - 6 << "' y='" << Num(y + 4) << "' font-size='11' text-anchor='end'>" << kind
        << "</text>";
  }
  for (const auto& m : stats.milestones) {
    auto it = rows.find(m.kind);
    // A kind missing from the table is still shown, in grey on the bottom row, which it shares
    // with the helpers.
    const int row = it == rows.end() ? 5 : it->second.first;
    const char* color = it == rows.end() ? "#999" : it->second.second;
    const double y = kTop + rowHeight * (row + 0.5);
    svg << "<circle cx='" << Num(a.X(m.gameSeconds)) << "' cy='" << Num(y) << "' r='5' fill='" << color << "'><title>"
        << Escape(m.label) << " at " << Num(m.gameSeconds / 60.0) << " min</title></circle>";
  }
  svg << "</svg>";
  return svg.str();
}

std::string GuestsPerMinuteChart(const RunStats& stats) {
  // Begun minutes count: 150 s give 3 bars. A run of 0 s still gets one, so that the last index
  // and the bar width below stay valid.
  const int minutes = std::max(1, static_cast<int>(std::ceil(stats.gameSeconds / 60.0)));
  std::vector<int> served(static_cast<size_t>(minutes), 0);
  int previous = 0;
  for (const auto& s : stats.samples) {
    // A sample exactly at the end would fall one past the last bar: at 120 s of a 120 s run the
    // index would be 2, and the clamp puts it into bar 1.
    const int minute = std::min(minutes - 1, static_cast<int>(s.gameSeconds / 60.0));
    // Samples carry a running total, so each adds only its increase: totals of 3 and then 5 add 3
    // and 2. The first one counts from zero.
    served[static_cast<size_t>(minute)] += s.guestsServed - previous;
    previous = s.guestsServed;
  }
  Axes a;
  // Whole minutes rather than the run's own length, so that every bar is equally wide and starts
  // on its minute.
  a.maxX = minutes * 60.0;
  for (int v : served) a.maxY = std::max<double>(a.maxY, v);
  std::ostringstream svg;
  svg << Open();
  DrawAxes(svg, a, "guests served per minute");
  const double barWidth = (kWidth - kLeft - kRight) / static_cast<double>(minutes);
  for (int m = 0; m < minutes; ++m) {
    const double top = a.Y(served[static_cast<size_t>(m)]);
    // One unit is left free on either side of a bar. With very many minutes that would leave
    // nothing, so the width never drops below 1.
    svg << "<rect x='" << Num(a.X(m * 60.0) + 1) << "' y='" << Num(top) << "' width='"
        << Num(std::max(1.0, barWidth - 2)) << "' height='" << Num(kHeight - kBottom - top)
        << "' fill='#2a9d8f'><title>minute " << m + 1 << ": " << served[static_cast<size_t>(m)] << "</title></rect>";
  }
  svg << "</svg>";
  return svg.str();
}

std::string HelpersChart(const RunStats& stats) {
  Axes a;
  a.maxX = std::max(60.0, stats.gameSeconds);
  for (const auto& s : stats.samples) a.maxY = std::max<double>(a.maxY, s.helpers);
  std::ostringstream svg;
  svg << Open();
  DrawAxes(svg, a, "helpers");
  // Busy is a shaded area under the dashed count of hired helpers, so that both show where
  // every hired helper is busy.
  std::ostringstream area;
  // The outline starts on the base line at time 0, follows the busy counts and drops back to the
  // base line under the last sample; the polygon closes itself along the bottom.
  area << "<polygon fill='#e76f51' fill-opacity='0.35' stroke='#e76f51' stroke-width='1.5' points='" << Num(a.X(0))
       << "," << Num(a.Y(0)) << " ";
  for (const auto& s : stats.samples) area << Num(a.X(s.gameSeconds)) << "," << Num(a.Y(s.helpersBusy)) << " ";
  if (!stats.samples.empty()) area << Num(a.X(stats.samples.back().gameSeconds)) << "," << Num(a.Y(0));
  area << "'/>";
  svg << area.str();
  std::string hired = Polyline(
      stats.samples, a, [](const auto& s) { return static_cast<double>(s.helpers); }, "#264653");
  // Polyline has no parameter for dashes, so the attribute is slipped in before its points. This
  // relies on Polyline writing "points="; without that text the insert would throw.
  hired.insert(hired.find("points="), "stroke-dasharray='6 4' ");
  svg << hired;
  DrawLegend(svg, {{"hired", "#264653"}, {"busy (carrying towels)", "#e76f51"}});
  svg << "</svg>";
  return svg.str();
}

// On the club's clock; a club from before it kept one has no time for what it did before the run.
std::string Minutes(const std::optional<double>& seconds, bool beforeTheRun = false) {
  // A known time wins over the flag: 90 s give "1.5 min" whatever `beforeTheRun` says.
  if (seconds) return Num(*seconds / 60.0) + " min";
  return beforeTheRun ? "before this run" : "not reached";
}

}  // namespace

// The page's opening, up to and including the head tag, and the generator tag must stay as
// IsHtmlReport expects them, or a later run will not know the page as its own.
std::string HtmlReport(const RunStats& s) {
  std::ostringstream html;
  // A phone lays the page out at its own width; the charts shrink to fit it, keeping their shape.
  html << "<!DOCTYPE html><html><head><meta charset='utf-8'>" << kGenerator
       << "<meta name='viewport' content='width=device-width, initial-scale=1'><title>Lido run report</title>"
          "<style>body{font-family:sans-serif;margin:24px;color:#222;background:#fafafa}"
          "h1{color:#1d6fa5}table{border-collapse:collapse}td{padding:2px 12px 2px 0}"
          "svg{max-width:100%;height:auto}section{margin:18px 0}"
          "@media (max-width:600px){body{margin:12px}td{padding:2px 8px 2px 0}}</style></head><body>";
  html << "<h1>Lido run report</h1><table>";
  // Escapes both cells, so callers pass plain text.
  auto row = [&](const std::string& name, const std::string& value) {
    html << "<tr><td>" << Escape(name) << "</td><td><b>" << Escape(value) << "</b></td></tr>";
  };
  row("seed", std::to_string(s.seed));
  row("game time", Num(s.gameSeconds / 60.0) + " min (" + std::to_string(s.frames) + " frames, " + Num(s.wallSeconds) +
                       " s of wall time)");
  if (s.atStart.resumed) {
    row("resumed a saved club",
        "tutorial step " + std::to_string(s.atStart.tutorialStep) + ", " + std::to_string(s.atStart.loungersUnlocked) +
            " loungers, " + std::to_string(s.atStart.zonesUnlocked) + " zones, " + std::to_string(s.atStart.helpers) +
            " helpers, money " + std::to_string(s.atStart.money) + "; milestones are on the club's own clock");
  }
  row("money now / earned", std::to_string(s.money) + " / " + std::to_string(s.moneyEarned));
  // The last figure adds the coins lying on the beach and those still in flight.
  row("paid by guests / found / still on the sand", std::to_string(s.moneyPaid) + " / " + std::to_string(s.moneyFound) +
                                                        " / " + std::to_string(s.moneyOnSand + s.moneyInFlight));
  row("guests served", std::to_string(s.guestsServed));
  // "before this run" needs three things: no recorded time, the tutorial finished at the start,
  // and a run that ends on its first beach. Otherwise a missing time reads "not reached". The row
  // for everything unlocked follows the same rule.
  row("tutorial", "step " + std::to_string(s.tutorialStep) + ", finished: " +
                      Minutes(s.tutorialFinishedAt, s.atStart.tutorialFinished && s.endsOnItsFirstBeach()));
  row("loungers", std::to_string(s.loungersUnlocked) + " of " + std::to_string(s.loungersTotal));
  row("zones", std::to_string(s.zonesUnlocked) + " of " + std::to_string(s.zonesTotal));
  row("everything unlocked", Minutes(s.everythingUnlockedAt, s.atStart.everythingUnlocked && s.endsOnItsFirstBeach()));
  row("helpers / upgrades", std::to_string(s.helpers) + " / " + std::to_string(s.upgradesBought));
  row("towels lost / error lines", std::to_string(s.towelsLost) + " / " + std::to_string(s.errorLines));
  html << "</table>";
  html << "<section><h2>Money over game time</h2>" << MoneyChart(s) << "</section>";
  html << "<section><h2>Unlock timeline</h2>" << TimelineChart(s) << "</section>";
  html << "<section><h2>Guests served per minute</h2>" << GuestsPerMinuteChart(s) << "</section>";
  html << "<section><h2>Helpers</h2>" << HelpersChart(s) << "</section>";
  html << "</body></html>\n";
  return html.str();
}

bool IsHtmlReport(std::string_view text) {
  if (!text.starts_with("<!DOCTYPE html><html><head>")) return false;
  // Only the head is searched, so the marks do not count when they merely appear in the body. If
  // the closing tag is missing, find gives npos and min takes the whole text.
  const std::string_view head = text.substr(0, std::min(text.find("</head>"), text.size()));
  return head.find(kGenerator) != head.npos || head.find(kEarlierTitle) != head.npos;
}

}  // namespace lido
