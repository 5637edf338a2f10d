/*
 * Puts a group's tags on offer by switching their objects on, either a few at once or one by one
 * with a pause. A tag counts as offered while its object is active in the hierarchy, so no
 * separate record is kept. When UnlockNewSeat finds the whole group on offer, it passes the
 * group's index to SeatsManager, which opens the next zone.
 */
#include "game/club/seats_zone.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/club/seats_manager.h"
#include "game/club/unlockable_object.h"

namespace lido {

namespace {
constexpr float kOfferGap = 0.2f;
}  // namespace

bool SeatsZone::Offered(const UnlockableObject* tag) { return tag && tag->gameObject().activeInHierarchy(); }

bool SeatsZone::EverythingUnlocked() const {
  // A null entry is never bought but still counts in the size, so it keeps the group incomplete.
  const auto bought =
      std::count_if(seats.begin(), seats.end(), [](const UnlockableObject* t) { return t && t->unlocked(); });
  return bought >= static_cast<std::ptrdiff_t>(seats.size());
}

void SeatsZone::UnlockNewSeat(int amount) {
  int shown = 0;
  int added = 0;
  for (UnlockableObject* tag : seats) {
    if (!tag) continue;
    if (Offered(tag)) {
      shown += 1;
    } else if (added < amount) {
      tag->gameObject().SetActive(true);
      added += 1;
    }
  }
  // With 4 tags, 2 shown and an amount of 1, 3 < 4 ends here; an amount of 2 reaches 4 and goes
  // on.
  if (shown + added < static_cast<int>(seats.size()) || !SeatsManager::Instance) return;
  const int index = IndexInManager();
  if (index >= 0) SeatsManager::Instance->MakeNewZoneBuyable(index);
}

void SeatsZone::UnlockZone() {
  if (gameObject().activeInHierarchy()) StartRoutine(UnlockCoro());
}

Routine SeatsZone::UnlockCoro() {
  const int count = static_cast<int>(seats.size());
  int i = 0;
  while (true) {
    while (i < count && (!seats[i] || Offered(seats[i]))) ++i;
    if (i >= count) co_return;
    co_await WaitForSeconds{kOfferGap};
    seats[i]->gameObject().SetActive(true);
    i += 1;
  }
}

int SeatsZone::IndexInManager() const {
  const auto& zones = SeatsManager::Instance->seatsZones;
  const auto it = std::find(zones.begin(), zones.end(), this);
  return it == zones.end() ? -1 : static_cast<int>(it - zones.begin());
}

}  // namespace lido
