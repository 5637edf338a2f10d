// The run report's charts: every text of a chart (axis titles, tick labels, row names,
// legends) has its own room, apart from the others and off the plotted area.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tools/lido/run_stats.h"

namespace lido {
namespace {

struct Box {
  double x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Label {
  std::string text;
  Box box;
};

double Attribute(const std::string& tag, const std::string& name, double otherwise = 0) {
  std::smatch m;
  if (!std::regex_search(tag, m, std::regex(" " + name + "='([-0-9.]+)'"))) return otherwise;
  return std::stod(m[1]);
}

// Where a chart's texts are drawn, from the font size and an average glyph width.
std::vector<Label> Labels(const std::string& svg) {
  std::vector<Label> labels;
  const std::regex text("<text([^>]*)>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
    const std::string tag = (*it)[1];
    const std::string content = (*it)[2];
    const double size = Attribute(tag, "font-size", 12);
    const double width = 0.6 * size * static_cast<double>(content.size());
    const double x = Attribute(tag, "x"), y = Attribute(tag, "y");
    double left = x;
    if (tag.find("text-anchor='middle'") != std::string::npos) left = x - width / 2;
    if (tag.find("text-anchor='end'") != std::string::npos) left = x - width;
    Box box{left, y - 0.8 * size, left + width, y + 0.2 * size};
    if (tag.find("rotate(-90") != std::string::npos)
      box = {x - 0.8 * size, y - width / 2, x + 0.2 * size, y + width / 2};
    labels.push_back({content, box});
  }
  return labels;
}

// The plotted area: inside the two axis lines, the first two lines of a chart.
Box PlotArea(const std::string& svg) {
  const std::regex line("<line([^>]*)/?>");
  std::vector<std::string> lines;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator() && lines.size() < 2;
       ++it) {
    lines.push_back((*it)[1]);
  }
  if (lines.size() < 2) return {};
  return {Attribute(lines[0], "x1"), Attribute(lines[1], "y1"), Attribute(lines[0], "x2"), Attribute(lines[0], "y1")};
}

RunStats ARun() {
  RunStats s;
  s.gameSeconds = 40 * 60;
  for (int i = 0; i <= 40 * 6; ++i) {
    RunStats::Sample sample;
    sample.gameSeconds = i * 10.0;
    sample.moneyEarned = i * 19;
    sample.moneyPaid = i * 25;
    sample.money = (i * 7) % 300;
    sample.guestsServed = i;
    sample.helpers = i > 40 ? (i > 120 ? 2 : 1) : 0;
    sample.helpersBusy = sample.helpers;  // every helper busy: the two series coincide
    s.samples.push_back(sample);
  }
  for (const char* kind : {"tutorial", "table", "lounger", "zone", "upgrade", "helper"}) {
    s.milestones.push_back({300.0, kind, kind});
  }
  return s;
}

TEST(HtmlReport, ChartTextsNeitherOverlapEachOtherNorThePlot) {
  const std::string html = HtmlReport(ARun());
  std::vector<std::string> charts;
  for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
    charts.push_back(html.substr(at, html.find("</svg>", at) - at));
  }
  ASSERT_EQ(charts.size(), 4u);
  for (const std::string& chart : charts) {
    const Box plot = PlotArea(chart);
    const std::vector<Label> labels = Labels(chart);
    ASSERT_GT(labels.size(), 8u);
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_FALSE(labels[i].box.Overlaps(plot)) << "\"" << labels[i].text << "\" lies on the plot";
      for (size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(labels[i].box.Overlaps(labels[j].box))
            << "\"" << labels[i].text << "\" and \"" << labels[j].text << "\"";
      }
    }
  }
  // Busy helpers stay visible where they equal the hired ones: a shaded area under a dashed line.
  EXPECT_NE(charts[3].find("fill-opacity"), std::string::npos);
  EXPECT_NE(charts[3].find("stroke-dasharray"), std::string::npos);
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

// A resumed club's report gives its milestones on the club's clock; a club from before there was
// one has no time for what it had done before the run.
TEST(HtmlReport, AResumedClubIsShownAsTheRunFoundIt) {
  RunStats s = ARun();
  s.atStart = {.resumed = true, .money = 812, .tutorialStep = 7, .tutorialFinished = true, .loungersUnlocked = 17};
  s.tutorialFinishedAt.reset();
  s.loungersUnlocked = 18;
  s.loungersTotal = 32;
  const std::string html = HtmlReport(s);
  EXPECT_NE(html.find("resumed a saved club"), std::string::npos);
  EXPECT_NE(html.find("17 loungers"), std::string::npos);
  EXPECT_NE(html.find("finished: before this run"), std::string::npos);
  EXPECT_NE(html.find("<b>not reached</b>"), std::string::npos) << "everything unlocked";
  EXPECT_EQ(HtmlReport(ARun()).find("resumed a saved club"), std::string::npos);
  s.tutorialFinishedAt = 201.0;
  EXPECT_NE(HtmlReport(s).find("finished: 3.4 min"), std::string::npos);
}

}  // namespace
}  // namespace lido
