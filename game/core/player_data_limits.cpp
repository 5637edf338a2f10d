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

// Each value may be in range and the whole still be no club the game can reach (every lounger
// bought with no zone open and the tutorial at its start: the tutorial waits for a lounger it
// cannot hand out, and no guest comes).
void PlayerDataLimits::KeepTogether(PlayerData& d, std::vector<std::string>& lines) const {
  if (d.unlockedSeats) {
    std::vector<bool>& bought = *d.unlockedSeats;
    int unsold = 0;
    size_t first = 0;
    for (size_t g = 0; g < groupSizes.size() && first < bought.size(); first += static_cast<size_t>(groupSizes[g]), ++g) {
      // Group 0 needs no zone; group g lies in zone g - 1.
      if (static_cast<int>(g) - 1 <= d.unlockedSeatZones) continue;
      for (size_t n = first; n < first + static_cast<size_t>(groupSizes[g]) && n < bought.size(); ++n) {
        if (bought[n]) unsold += 1;
        bought[n] = false;
      }
    }
    if (unsold > 0) {
      lines.push_back("Saved unlockedSeats has " + std::to_string(unsold) +
                      " loungers bought in zones that are not open; they are for sale again");
    }
  }
  if (d.tutorialStep < kTutorialEndStep && d.unlockedSeats && !groupSizes.empty()) {
    const std::vector<bool>& bought = *d.unlockedSeats;
    const size_t firstGroup = std::min(bought.size(), static_cast<size_t>(groupSizes[0]));
    const bool wholeFirstGroup =
        groupSizes[0] > 0 && static_cast<int>(firstGroup) == groupSizes[0] &&
        std::all_of(bought.begin(), bought.begin() + static_cast<std::ptrdiff_t>(firstGroup), [](bool b) { return b; });
    const bool later = std::any_of(bought.begin() + static_cast<std::ptrdiff_t>(firstGroup), bought.end(),
                                   [](bool b) { return b; });
    if (wholeFirstGroup || later) {
      lines.push_back("Saved tutorialStep " + std::to_string(d.tutorialStep) +
                      " is before the loungers bought; using " + std::to_string(kTutorialEndStep));
      d.tutorialStep = kTutorialEndStep;
    }
  }
}

PlayerDataLimits PlayerDataLimits::FromLevel(const Level& level) {
  PlayerDataLimits limits;
  limits.tablePlaces = level.table.places;
  limits.cleaningTime = level.settings.cleaningTime;
  limits.cleaningTimeDelta = level.settings.cleaningTimeDelta;
  limits.helperCleaningTime = level.settings.helperCleaningTime;
  limits.helperCleaningTimeDelta = level.settings.helperCleaningTimeDelta;
  limits.washingTime = level.settings.washingTime;
  for (const Level::Zone& zone : level.zones) limits.zonePrices.push_back(zone.tag.price);
  for (const Level::SeatGroup& group : level.seatGroups) {
    limits.groupSizes.push_back(static_cast<int>(group.loungers.size()));
  }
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
  KeepTogether(d, lines);
  return lines;
}

}  // namespace lido
