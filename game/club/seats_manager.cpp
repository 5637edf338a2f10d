#include "game/club/seats_manager.h"

#include "game/club/unlockable_object.h"

namespace lido {

void SeatsManager::Awake() { Instance = this; }

void SeatsManager::SetUnlockedSeats() {}

void SeatsManager::LoadSeatsManager() {}

int SeatsManager::unlockedSeatZones() const {
  int highest = -1;
  for (int k = 0; k < static_cast<int>(unlockableZones.size()); ++k) {
    if (unlockableZones[k] && unlockableZones[k]->unlocked()) highest = k;
  }
  return highest;
}

std::vector<int> SeatsManager::priceForZones() const {
  std::vector<int> prices;
  prices.reserve(unlockableZones.size());
  for (const UnlockableObject* zone : unlockableZones) prices.push_back(zone ? zone->price : 0);
  return prices;
}

}  // namespace lido
