#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lido {

// What a run recorded: samples of the club over game time and the moments something was
// unlocked, bought or hired. The runner fills it; the summary and the report read it.
struct RunStats {
  struct Sample {
    double gameSeconds = 0;
    long long money = 0;
    long long moneyEarned = 0;
    int guestsServed = 0;
    int helpers = 0;
    int helpersBusy = 0;
  };
  struct Milestone {
    double gameSeconds = 0;
    std::string kind;  // "lounger", "zone", "upgrade", "helper", "tutorial", "table"
    std::string label;
  };

  std::vector<Sample> samples;
  std::vector<Milestone> milestones;

  // Totals at the end of the run.
  double gameSeconds = 0;
  long long frames = 0;
  double wallSeconds = 0;
  long long money = 0;
  long long moneyEarned = 0;
  int guestsServed = 0;
  std::vector<int> guestsPerMinute;  // guests served in each whole game minute, in order
  int tutorialStep = 0;
  std::optional<double> tutorialFinishedAt;
  int loungersUnlocked = 0;
  int loungersTotal = 0;
  int zonesUnlocked = 0;
  int zonesTotal = 0;
  std::optional<double> everythingUnlockedAt;
  int helpers = 0;
  int upgradesBought = 0;
  int towelsLost = 0;
  int errorLines = 0;
  // How many times each of the game's clips was played.
  std::map<std::string, int> soundsPlayed;
  unsigned long long seed = 0;

  double framesPerWallSecond() const { return wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0; }
};

// The summary as JSON text.
std::string SummaryJson(const RunStats& stats);
// One self-contained HTML page with inline SVG charts.
std::string HtmlReport(const RunStats& stats);

}  // namespace lido
