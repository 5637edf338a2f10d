#pragma once

#include <string>
#include <vector>

#include "game/core/player_data.h"

namespace lido {

struct Level;

// The values a save may hold for this club: what the level starts with and what the shop can
// sell from there. A save is only ever written by the game, so a value outside these ranges
// comes from a damaged or hand-edited file; it is brought into range rather than trusted, so
// that no saved number can hang the start, exhaust memory or stop time.
struct PlayerDataLimits {
  // The shop sells helpers up to this many.
  static constexpr int kMostHelpers = 20;
  // The shop sells these without a cap, but each step costs more: even a thousand is hundreds of
  // hours of play away, while a stack or load much larger only wastes memory.
  static constexpr int kMostStack = 1000;
  static constexpr int kMostWashingCapacity = 1000;
  // The shop sells the three time upgrades while the time is above 1 second.
  static constexpr float kShortestBuyableTime = 1.f;
  static constexpr int kLastTutorialStep = 7;
  // The tutorial hands out the first seat group's loungers one by one and ends at this step,
  // where the shop starts selling the rest.
  static constexpr int kTutorialEndStep = 6;

  // The club's starting values.
  int tablePlaces = 1;
  float cleaningTime = 1.f;
  float cleaningTimeDelta = 0.f;
  float helperCleaningTime = 1.f;
  float helperCleaningTimeDelta = 0.f;
  float washingTime = 1.f;
  // Per zone: its full price.
  std::vector<int> zonePrices;
  // Per seat group: its loungers, in the save's order. Group k + 1 lies in zone k.
  std::vector<int> groupSizes;

  static PlayerDataLimits FromLevel(const Level& level);

  // Brings every member of `data` into range, then makes the members agree with one another: a
  // lounger is bought only in a zone that is open, and loungers bought past what the tutorial
  // hands out mean the tutorial is over. Returns one line per member it changed, naming the
  // member, what the file held and what is used instead.
  std::vector<std::string> Clamp(PlayerData& data) const;

 private:
  void KeepTogether(PlayerData& data, std::vector<std::string>& lines) const;
};

}  // namespace lido
