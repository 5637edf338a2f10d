/*
 * Keeps one towel object per table place and uses its active flag as the record of whether the
 * place is filled. Taking a towel hides the lowest active one; putting one back starts a routine
 * that shows it at the giver's position and eases it to its rest position. Awake has to record
 * those rest positions before the first flight, and flights_ holds one routine handle per place so
 * that a new flight can replace an old one.
 */
#include "game/club/clean_towels_table.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/engine_names.h"
#include "game/core/settings.h"

namespace lido {

namespace {
// The root of 0.1 is about 0.32 units; the last stretch is covered by the snap at the end of the
// flight.
constexpr float kArrival = 0.1f;  // squared distance at which a flying towel is on its place
constexpr float kFlightSpeed = 5.f;
}  // namespace

void CleanTowelsTable::Awake() {
  // Remember where every towel rests before anything flies, so that a towel taken in mid-air
  // and sent back again still lands on its place.
  restPositions_.clear();
  flights_.assign(cleanTowels.size(), RoutineHandle{});
  for (GameObject* towel : cleanTowels) {
    // A null entry still gets a value, so that indices here match those of cleanTowels.
    restPositions_.push_back(towel ? towel->transform().localPosition : Vector3::zero());
  }
  if (cleanTowels.empty()) Log::Info("towel table has no places");
  ShowTowels();
}

void CleanTowelsTable::OnEnable() { Settings::OnValuesChanged.Subscribe(this, &CleanTowelsTable::SettingsChanged); }

void CleanTowelsTable::OnDisable() { Settings::OnValuesChanged.Unsubscribe(this, &CleanTowelsTable::SettingsChanged); }

void CleanTowelsTable::ShowTowels() {
  for (int i = 0; i < static_cast<int>(cleanTowels.size()); ++i) {
    if (cleanTowels[i]) cleanTowels[i]->SetActive(i < currentCapacity);
  }
}

Vector3 CleanTowelsTable::GetLastActiveTowel() {
  const int inUse = std::min(currentCapacity, static_cast<int>(cleanTowels.size()));
  for (int i = 0; i < inUse; ++i) {
    GameObject* towel = cleanTowels[i];
    // A towel in flight is already active, so it can be taken in mid-air; the position returned is
    // then its current one.
    if (!towel || !towel->activeSelf()) continue;
    towel->SetActive(false);
    return towel->transform().position();
  }
  return kNoTowel;
}

void CleanTowelsTable::PutTowelOnTable(Vector3 from, int amount) {
  if (amount <= 0) return;
  int placed = 0;
  const int inUse = std::min(currentCapacity, static_cast<int>(cleanTowels.size()));
  for (int i = 0; i < inUse && placed < amount; ++i) {
    GameObject* towel = cleanTowels[i];
    // Places whose towel is showing or still flying in count as filled and are skipped.
    if (!towel || towel->activeSelf()) continue;
    StartFlight(from, i);
    ++placed;
  }
  if (placed < amount) Log::Info("NOT ALL TOWELS ON THE TABLE");
}

Vector3 CleanTowelsTable::RestPosition(int i) const {
  const Transform& towel = cleanTowels[i]->transform();
  const Vector3 local = i < static_cast<int>(restPositions_.size()) ? restPositions_[i] : towel.localPosition;
  return towel.parent() ? towel.parent()->TransformPoint(local) : local;
}

Routine CleanTowelsTable::MoveTowelToPosition(Vector3 from, int i) {
  GameObject* towel = cleanTowels[i];
  Transform& t = towel->transform();
  const Vector3 targetPos = RestPosition(i);
  t.SetPosition(from);
  // Shown before the loop and not on landing: the place counts as filled during the flight, and a
  // towel taken in mid-air is not shown again when the routine ends.
  towel->SetActive(true);
  float dist = (t.position() - targetPos).sqrMagnitude();
  while (dist > kArrival) {
    // Each frame covers a share of the remaining distance, 10 % for a 0.02 s frame, so the towel
    // slows as it nears and needs the arrival threshold to finish.
    t.SetPosition(Vector3::Lerp(t.position(), targetPos, Time::deltaTime() * kFlightSpeed));
    co_await WaitForEndOfFrame{};
    dist = (t.position() - targetPos).sqrMagnitude();
  }
  t.SetPosition(targetPos);
}

void CleanTowelsTable::IncreaseCapacity(int amount) {
  currentCapacity += amount;
  const int places = static_cast<int>(cleanTowels.size());
  if (currentCapacity >= places) {
    Log::Info("max capacity reached");
    currentCapacity = places;
  }
  // With 4 of 6 places in use, adding 3 gives 7, which is cut to 6, and the towel goes to index 5.
  const int newest = currentCapacity - 1;
  if (newest < 0 || !cleanTowels[newest]) return;
  StartFlight(transform().position() + Vector3(0.f, 2.f, 0.f), newest);
}

void CleanTowelsTable::StartFlight(Vector3 from, int i) {
  // Awake sizes the handles; this covers a flight requested before it ran or for a place added
  // since.
  if (i >= static_cast<int>(flights_.size())) flights_.resize(i + 1);
  // A second flight onto the same place replaces the first instead of fighting it.
  StopRoutine(flights_[i]);
  if (!isActiveAndEnabled()) {
    // A table still hidden behind its price tag gets its towel without the flight.
    cleanTowels[i]->transform().SetPosition(RestPosition(i));
    cleanTowels[i]->SetActive(true);
    return;
  }
  flights_[i] = StartRoutine(MoveTowelToPosition(from, i));
}

}  // namespace lido
