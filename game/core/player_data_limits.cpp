#include "game/core/player_data_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/general_format.h"
#include "game/level/level.h"

namespace lido {
namespace {

// Float steps of the shop may land a hair past a bound (2.7999999 for 2.8); such a value is
// the shop's own and is kept.
constexpr float kSlack = 1e-3f;

class Clamper {
 public:
  explicit Clamper(std::vector<std::string>& lines) : lines_(lines) {}

  void Int(const char* name, int32_t& value, int32_t lowest, int32_t highest) {
    const int32_t fixed = std::clamp(value, lowest, std::max(lowest, highest));
    if (fixed == value) return;
    Note(name, std::to_string(value), std::to_string(fixed));
    value = fixed;
  }

  // A time the file cannot hold (not a number, infinite) falls back to the club's start.
  void Time(const char* name, float& value, float lowest, float highest) {
    float fixed = value;
    if (!std::isfinite(value)) {
      fixed = highest;
    } else if (value < lowest - kSlack) {
      fixed = lowest;
    } else if (value > highest + kSlack) {
      fixed = highest;
    }
    if (fixed == value) return;
    Note(name, GeneralFormat(value), GeneralFormat(fixed));
    value = fixed;
  }

  void Prices(const char* name, std::optional<std::vector<int32_t>>& prices, const std::vector<int>& full) {
    if (!prices) return;
    for (size_t k = 0; k < prices->size() && k < full.size(); ++k) {
      const std::string item = std::string(name) + "[" + std::to_string(k) + "]";
      Int(item.c_str(), (*prices)[k], 0, full[k]);
    }
  }

 private:
  void Note(const char* name, const std::string& was, const std::string& now) {
    lines_.push_back(std::string("Saved ") + name + " " + was + " is out of range; using " + now);
  }
  std::vector<std::string>& lines_;
};

// The time upgrades stop once a time is 1 second or less, so one more step is the shortest a
// time can be bought down to; a level that starts below that keeps its own start.
float ShortestTime(float start, float delta) {
  return std::min(start, std::max(0.f, PlayerDataLimits::kShortestBuyableTime - delta));
}

}  // namespace

PlayerDataLimits PlayerDataLimits::FromLevel(const Level& level) {
  PlayerDataLimits limits;
  limits.tablePlaces = level.table.places;
  limits.cleaningTime = level.settings.cleaningTime;
  limits.cleaningTimeDelta = level.settings.cleaningTimeDelta;
  limits.helperCleaningTime = level.settings.helperCleaningTime;
  limits.helperCleaningTimeDelta = level.settings.helperCleaningTimeDelta;
  limits.washingTime = level.settings.washingTime;
  for (const Level::Zone& zone : level.zones) limits.zonePrices.push_back(zone.tag.price);
  return limits;
}

std::vector<std::string> PlayerDataLimits::Clamp(PlayerData& d) const {
  std::vector<std::string> lines;
  Clamper c(lines);
  c.Int("tutorialStep", d.tutorialStep, 0, kLastTutorialStep);
  c.Int("unlockedSeatZones", d.unlockedSeatZones, -1, static_cast<int32_t>(zonePrices.size()) - 1);
  c.Prices("priceForZone", d.priceForZone, zonePrices);
  c.Int("tableCapacity", d.tableCapacity, 1, tablePlaces);
  c.Time("cleaningTime", d.cleaningTime, ShortestTime(cleaningTime, cleaningTimeDelta), cleaningTime);
  c.Time("helperCleaningTime", d.helperCleaningTime, ShortestTime(helperCleaningTime, helperCleaningTimeDelta),
         helperCleaningTime);
  c.Int("helperAmount", d.helperAmount, 0, kMostHelpers);
  c.Int("helperMaxStack", d.helperMaxStack, 1, kMostStack);
  // The washing speed upgrade never goes below 1 second.
  c.Time("washingTime", d.washingTime, std::min(washingTime, kShortestBuyableTime), washingTime);
  c.Int("washingCapacity", d.washingCapacity, 1, kMostWashingCapacity);
  // Money is never below 0: payments stop at what the player has.
  c.Int("money", d.money, 0, std::numeric_limits<int32_t>::max());
  return lines;
}

}  // namespace lido
