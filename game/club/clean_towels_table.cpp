#include "game/club/clean_towels_table.h"

#include "engine/core/log.h"

namespace lido {

void CleanTowelsTable::Awake() { ShowTowels(); }

void CleanTowelsTable::ShowTowels() {
  for (int i = 0; i < static_cast<int>(cleanTowels.size()); ++i) {
    if (cleanTowels[i]) cleanTowels[i]->SetActive(i < currentCapacity);
  }
}

void CleanTowelsTable::IncreaseCapacity(int amount) {
  currentCapacity += amount;
  const int places = static_cast<int>(cleanTowels.size());
  if (currentCapacity >= places) {
    Log::Info("max capacity reached");
    currentCapacity = places;
  }
  // The towel lands on its place at once until the flight from above is in.
  const int newest = currentCapacity - 1;
  if (newest >= 0 && cleanTowels[newest]) cleanTowels[newest]->SetActive(true);
}

}  // namespace lido
