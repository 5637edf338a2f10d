/*
 * Writes a run's statistics as indented JSON and recognises such text again. The two functions are
 * tied together: IsSummaryJson looks for keys that SummaryJson writes as numbers, so a change to
 * one of those keys must keep both in step.
 */
#include <nlohmann/json.hpp>

#include "tools/lido/run_stats.h"

namespace lido {
namespace {
// A moment that did not come is written as null, so its key is present in every summary.
nlohmann::json Optional(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}
}  // namespace

std::string SummaryJson(const RunStats& s) {
  // The library's default object sorts its keys, so the order of these assignments does not show
  // in the text.
  nlohmann::json j;
  j["seed"] = s.seed;
  j["level"] = s.level;
  j["resumed"] = s.atStart.resumed;
  j["atStart"] = {{"money", s.atStart.money},
                  {"tutorialStep", s.atStart.tutorialStep},
                  {"tutorialFinished", s.atStart.tutorialFinished},
                  {"loungersUnlocked", s.atStart.loungersUnlocked},
                  {"zonesUnlocked", s.atStart.zonesUnlocked},
                  {"everythingUnlocked", s.atStart.everythingUnlocked},
                  {"helpers", s.atStart.helpers}};
  j["gameSeconds"] = s.gameSeconds;
  j["frames"] = s.frames;
  j["wallSeconds"] = s.wallSeconds;
  j["framesPerWallSecond"] = s.framesPerWallSecond();
  j["money"] = s.money;
  j["moneyEarned"] = s.moneyEarned;
  j["moneyPaid"] = s.moneyPaid;
  j["moneyFound"] = s.moneyFound;
  j["moneyOnSand"] = s.moneyOnSand;
  j["moneyInFlight"] = s.moneyInFlight;
  j["moneyWhileAway"] = s.moneyWhileAway;
  j["guestsServed"] = s.guestsServed;
  j["guestsPerMinute"] = s.guestsPerMinute;
  j["tutorialStep"] = s.tutorialStep;
  j["tutorialFinishedAt"] = Optional(s.tutorialFinishedAt);
  j["loungersUnlocked"] = s.loungersUnlocked;
  j["loungersTotal"] = s.loungersTotal;
  j["zonesUnlocked"] = s.zonesUnlocked;
  j["zonesTotal"] = s.zonesTotal;
  j["everythingUnlockedAt"] = Optional(s.everythingUnlockedAt);
  j["helpers"] = s.helpers;
  j["firstHelperAffordableAt"] = Optional(s.firstHelperAffordableAt);
  j["firstHelperAt"] = Optional(s.firstHelperAt);
  j["upgradesBought"] = s.upgradesBought;
  j["towelsLost"] = s.towelsLost;
  j["errorLines"] = s.errorLines;
  j["soundsPlayed"] = s.soundsPlayed;
  // Made an array explicitly, so that a run with no beaches gives [] and not null.
  nlohmann::json beaches = nlohmann::json::array();
  for (const RunStats::Beach& b : s.beaches) {
    beaches.push_back({{"level", b.level},
                       {"arrivedAt", b.arrivedAt},
                       {"clubAtArrival", b.clubAtArrival},
                       {"tutorialFinishedAt", Optional(b.tutorialFinishedAt)},
                       {"everythingUnlockedAt", Optional(b.everythingUnlockedAt)},
                       {"loungersUnlocked", b.loungersUnlocked},
                       {"loungersTotal", b.loungersTotal},
                       {"guestsServed", b.guestsServed}});
  }
  j["beaches"] = std::move(beaches);
  return j.dump(2) + "\n";
}

bool IsSummaryJson(std::string_view text) {
  // With false as the third argument a syntax error throws nothing: it yields a discarded value,
  // which the object test below refuses. Text cut off in the middle ends the same way.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  // Keys every version's summary has had.
  for (const char* key : {"seed", "gameSeconds", "frames", "wallSeconds", "money", "guestsServed", "tutorialStep"}) {
    // contains must come first, because operator[] on a const object requires the key to exist. A
    // null also fails, so none of these keys may become an optional value.
    if (!j.contains(key) || !j[key].is_number()) return false;
  }
  return true;
}

}  // namespace lido
