#include "game/club/seats_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_graph.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "game/engine_names.h"
#include "game/club/seats_zone.h"
#include "game/club/unlockable_object.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/guests/seat.h"

namespace lido {

namespace {
constexpr int kSavedDirty = 0;
constexpr int kSavedAvailable = 1;
constexpr int kSavedOther = 2;

template <class T>
int Length(const std::optional<std::vector<T>>& array) {
  return array ? static_cast<int>(array->size()) : 0;
}
}  // namespace

void SeatsManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
  } else {
    Instance = this;
  }
  BuildAllUnlockableSeats();
}

void SeatsManager::BuildAllUnlockableSeats() {
  allUnlockableSeats.clear();
  for (const SeatsZone* zone : seatsZones) {
    if (!zone) continue;
    allUnlockableSeats.insert(allUnlockableSeats.end(), zone->seats.begin(), zone->seats.end());
  }
}

void SeatsManager::NewObjectUnlocked(UnlockableObject* unlockedObject) {
  if (unlockedObject && unlockedObject == nextBeachTag.get()) {
    Analytics::CustomEvent("NEXT BEACH BOUGHT");
    if (GameManager::Instance) GameManager::Instance->LevelFinish(true);
    return;
  }
  for (int k = 0; k < static_cast<int>(seatsZones.size()); ++k) {
    const SeatsZone* zone = seatsZones[k];
    if (!zone || std::find(zone->seats.begin(), zone->seats.end(), unlockedObject) == zone->seats.end()) continue;
    if (zone->EverythingUnlocked()) MakeNewZoneBuyable(k);
    OfferNextBeach();
    return;
  }
}

void SeatsManager::MakeNewZoneBuyable(int previousZone) {
  if (previousZone < static_cast<int>(unlockableZones.size()) - 1) {
    UnlockableObject* next = unlockableZones[previousZone + 1];
    if (next) next->gameObject().SetActive(true);
    return;
  }
  Analytics::CustomEvent("EVERYTHING UNLOCKED => LVL 1 COMPLETE");
}

bool SeatsManager::EverythingBought() const {
  for (const SeatsZone* group : seatsZones) {
    if (group && !group->EverythingUnlocked()) return false;
  }
  for (const UnlockableObject* zone : unlockableZones) {
    if (zone && !zone->unlocked()) return false;
  }
  return true;
}

// Whichever purchase comes last (groups may be completed in any order), the club is complete.
void SeatsManager::OfferNextBeach() {
  if (nextBeachTag && !nextBeachTag->unlocked() && EverythingBought()) nextBeachTag->gameObject().SetActive(true);
}

int SeatsManager::unlockedSeatZones() const {
  for (int k = static_cast<int>(unlockableZones.size()) - 1; k >= 0; --k) {
    if (unlockableZones[k] && unlockableZones[k]->unlocked()) return k;
  }
  return -1;
}

std::vector<int> SeatsManager::priceForZones() const {
  std::vector<int> prices;
  priceForZones(prices);
  return prices;
}

void SeatsManager::priceForZones(std::vector<int>& prices) const {
  prices.clear();
  for (const UnlockableObject* zone : unlockableZones) prices.push_back(zone ? zone->price : 0);
}

int SeatsManager::GetIntPlayerPref(const std::string& key, int value) {
  if (!Prefs::HasKey(key)) {
    Prefs::SetInt(key, value);
    Prefs::Save();
  }
  return Prefs::GetInt(key);
}

void SeatsManager::SetUnlockedSeats() {
  const int stored = GetIntPlayerPref(seatsAmountKey, 0);
  const int n = static_cast<int>(allUnlockableSeats.size());
  if (!unlockedSeats) unlockedSeats.emplace();
  unlockedSeats->assign(n, false);
  if (!seatsStates) seatsStates.emplace();
  seatsStates->assign(n, kSavedOther);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const UnlockableObject* tag = allUnlockableSeats[i];
    if (!tag) continue;
    const bool bought = tag->unlocked();
    (*unlockedSeats)[i] = bought;
    if (bought) count += 1;
    if (!tag->seat) continue;
    switch (tag->seat->mCurrentState) {
      case Seat::currentState::dirty: (*seatsStates)[i] = kSavedDirty; break;
      case Seat::currentState::available: (*seatsStates)[i] = kSavedAvailable; break;
      default: break;
    }
  }
  if (count > stored) {
    Prefs::SetInt(seatsAmountKey, count);
    Prefs::Save();
    Analytics::CustomEvent("AmountSeatsUnlocked: " + std::to_string(count));
  }
}

// A save from another version of the club may not fit this one: entries that fit are applied,
// missing ones count as not bought (and keep the scene's state and price), the rest is ignored.
void SeatsManager::LoadSeatsManager() {
  if (!player) {
    Log::Error("The seat registry has no player record to load from");
    return;
  }
  unlockedSeats = player->unlockedSeats;
  seatsStates = player->seatsState;
  if (allUnlockableSeats.empty()) BuildAllUnlockableSeats();

  const int zoneCount = static_cast<int>(unlockableZones.size());
  const int seatCount = static_cast<int>(allUnlockableSeats.size());
  const bool fits = player->unlockedSeatZones < zoneCount && Length(unlockedSeats) == seatCount &&
                    Length(seatsStates) == seatCount && Length(player->priceForZone) == zoneCount;
  if (!fits) {
    Log::Warning("The saved seats and zones do not fit this club: " + std::to_string(Length(unlockedSeats)) +
                 " seats and " + std::to_string(Length(player->priceForZone)) + " zones saved, " +
                 std::to_string(seatCount) + " seats and " + std::to_string(zoneCount) +
                 " zones here; applying what fits");
  }

  const int lastZone = std::min(player->unlockedSeatZones, zoneCount - 1);
  for (int k = 0; k <= lastZone; ++k) {
    UnlockableObject* zone = unlockableZones[k];
    if (!zone) continue;
    zone->gameObject().SetActive(true);
    zone->UnlockObject();
  }

  const int savedSeats = std::min(seatCount, Length(unlockedSeats));
  for (int n = 0; n < savedSeats; ++n) {
    UnlockableObject* tag = allUnlockableSeats[n];
    if (!tag || !(*unlockedSeats)[n]) continue;
    RestoreSeat(*tag, n < Length(seatsStates) ? (*seatsStates)[n] : kSavedOther);
  }

  const int savedPrices = std::min(zoneCount, Length(player->priceForZone));
  for (int k = 0; k < savedPrices; ++k) {
    UnlockableObject* zone = unlockableZones[k];
    if (!zone) continue;
    zone->price = (*player->priceForZone)[k];
    zone->SetPriceText();
  }

  OfferZonesOfCompleteGroups();

  if (gameObject().activeInHierarchy()) StartRoutine(ScanAfterFrame());
}

// During play a group's last purchase offers the next zone's tag. A save made after that
// purchase but before the zone was bought has to offer it again, or the club could never grow
// past it: no purchase is left in the group to offer it. Later groups count too, because their
// zone tag may wait inside a zone that is bought later. Only the tag is shown; the completion
// event was sent when it happened.
void SeatsManager::OfferZonesOfCompleteGroups() {
  const int groups = std::min(static_cast<int>(seatsZones.size()), static_cast<int>(unlockableZones.size()) - 1);
  for (int k = 0; k < groups; ++k) {
    const SeatsZone* group = seatsZones[k];
    UnlockableObject* next = unlockableZones[k + 1];
    // An empty group has nothing to buy, so play never completes it.
    if (!group || !next || group->seats.empty() || !group->EverythingUnlocked()) continue;
    next->gameObject().SetActive(true);
  }
  // A club saved complete offers the next beach again.
  OfferNextBeach();
}

void SeatsManager::RestoreSeat(UnlockableObject& tag, int savedState) {
  tag.gameObject().SetActive(true);
  tag.UnlockObject();
  if (!tag.seat) return;
  if (savedState == kSavedDirty) {
    tag.seat->ChangeState(Seat::currentState::dirty);
  } else if (savedState == kSavedAvailable) {
    tag.seat->ChangeState(Seat::currentState::available);
  }
}

Routine SeatsManager::ScanAfterFrame() {
  co_await waitFrame;
  RescanGraph();
}

// Without a graph of its own the manager rebuilds the scene's, if the scene has one.
void SeatsManager::RescanGraph() {
  rescanCount_ += 1;
  NavGraph* target = graph ? graph : gameObject().engine().GetModule<NavGraph>();
  if (target) target->Scan();
}

}  // namespace lido
