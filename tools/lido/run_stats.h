#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lido {

// What a run recorded: samples of the club over game time and the moments something was
// unlocked, bought or hired. The runner fills it; the summary and the report read it.
struct RunStats {
  struct Sample {
    double gameSeconds = 0;
    long long money = 0;
    long long moneyEarned = 0;
    long long moneyPaid = 0;
    int guestsServed = 0;
    int helpers = 0;
    int helpersBusy = 0;
  };
  struct Milestone {
    double gameSeconds = 0;
    std::string kind;  // "lounger", "zone", "upgrade", "helper", "tutorial", "table"
    std::string label;
  };

  // The club as the run found it once the loading screen had gone. A run that resumes a saved
  // club keeps the times of its own clock: what the club had reached before the run is marked
  // here instead of given a time (the save does not tell how long the club has been played).
  struct Start {
    bool resumed = false;
    long long money = 0;
    int tutorialStep = 0;
    bool tutorialFinished = false;
    int loungersUnlocked = 0;
    int zonesUnlocked = 0;
    bool everythingUnlocked = false;
    int helpers = 0;
  };

  // Each beach the run played, in order: a run that buys the next beach goes on there.
  struct Beach {
    int level = 1;
    // When the run came to it, on the run's clock.
    double arrivedAt = 0;
    // On the beach's club clock, which a resumed club carries over from its earlier runs (0 when
    // the run came to a new beach): a milestone's time on the run's clock is arrivedAt + (the
    // time - clubAtArrival).
    double clubAtArrival = 0;
    std::optional<double> tutorialFinishedAt;
    std::optional<double> everythingUnlockedAt;
    int loungersUnlocked = 0;
    int loungersTotal = 0;
    int guestsServed = 0;
  };

  std::vector<Sample> samples;
  std::vector<Milestone> milestones;
  std::vector<Beach> beaches;
  // The club as the run's first beach was at its start.
  Start atStart;

  // Totals at the end of the run.
  double gameSeconds = 0;
  long long frames = 0;
  double wallSeconds = 0;
  long long money = 0;
  // Money that came in: what the money icons credited, from guests' pieces and from the money
  // laid out on the beach.
  long long moneyEarned = 0;
  // What guests left on their loungers in this run.
  long long moneyPaid = 0;
  // What the player picked up of the money laid out on the beach (starting and extra money).
  long long moneyFound = 0;
  // Guests' money still lying at the loungers at the end, and money on an icon's way to the
  // counter. moneyPaid + moneyFound = moneyEarned + moneyOnSand + moneyInFlight.
  long long moneyOnSand = 0;
  long long moneyInFlight = 0;
  // What the helpers earned while the game was closed, paid as a club came back (counted in
  // moneyEarned): moneyPaid + moneyFound + moneyWhileAway = moneyEarned + moneyOnSand +
  // moneyInFlight.
  long long moneyWhileAway = 0;
  int guestsServed = 0;
  std::vector<int> guestsPerMinute;  // guests served in each whole game minute, in order
  int tutorialStep = 0;
  // The milestones of the beach played at the end, on its club clock (see Beach).
  std::optional<double> tutorialFinishedAt;
  int loungersUnlocked = 0;
  int loungersTotal = 0;
  int zonesUnlocked = 0;
  int zonesTotal = 0;
  std::optional<double> everythingUnlockedAt;
  int helpers = 0;
  // When the money first reached the first helper's price while the shop offered helpers, and
  // when the first helper was hired; a club that starts with helpers has neither.
  std::optional<double> firstHelperAffordableAt;
  std::optional<double> firstHelperAt;
  int upgradesBought = 0;
  int towelsLost = 0;
  int errorLines = 0;
  // How many times each of the game's clips was played.
  std::map<std::string, int> soundsPlayed;
  unsigned long long seed = 0;
  // The beach played at the end of the run.
  int level = 1;

  // What atStart says of the club is of the beach played at the end: the run stayed on it.
  bool endsOnItsFirstBeach() const { return beaches.size() <= 1; }

  double framesPerWallSecond() const { return wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0; }
};

// The summary as JSON text.
std::string SummaryJson(const RunStats& stats);
// One self-contained HTML page with inline SVG charts.
std::string HtmlReport(const RunStats& stats);

// Whether a file holds what these wrote, by this version or an earlier one: the only files
// --summary and --report replace.
bool IsSummaryJson(std::string_view text);
bool IsHtmlReport(std::string_view text);

}  // namespace lido
