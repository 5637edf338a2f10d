/*
 * Holds the club's upgradeable numbers and pushes them to the towel table and the washing
 * machines. Each upgrade changes one value, calls UpdateSettings, which applies them and raises
 * OnValuesChanged, and then reports an analytics event. LoadPlayer takes the saved numbers from
 * the player record through the same UpdateSettings, and only then hides towels and spawns
 * helpers, because the hiding counts down from the table's applied capacity.
 */
#include "game/core/settings.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/core/general_format.h"
#include "game/core/player.h"
#include "game/guests/helper_manager.h"

namespace lido {

namespace {
constexpr float kWashingSpeedStep = 0.2f;
constexpr float kShortestWash = 1.f;
}  // namespace

void Settings::Awake() {
  // While Instance points to another object, a newcomer gives way: it destroys its whole game
  // object and leaves Instance as it was.
  if (Instance && Instance.get() != this) {
    SetEnabled(false);
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

bool Settings::canUpgradeTowels() const { return table && tableCapacity < static_cast<int>(table->cleanTowels.size()); }

void Settings::UpdateSettings() {
  ApplyTableCapacity();
  // The result is not needed here: washingMachines() leaves an unset machine out, so the loop
  // below still serves the others.
  Wired(washingMachine, *this, "washingMachine");
  for (WashingMachine* machine : washingMachines()) {
    machine->washingTime = washingTime;
    machine->capacity = washingCapacity;
  }
  OnValuesChanged.Invoke();
}

const std::vector<WashingMachine*>& Settings::washingMachines() const {
  // One list kept from call to call: a helper asks each time it sets off with towels, and a
  // frame allocates nothing.
  machines_.clear();
  // Unset references are left out, so callers use the pointers unchecked. The next call clears
  // this same list, so a loop over it must not call washingMachines() again.
  if (washingMachine) machines_.push_back(washingMachine.get());
  for (const Ref<WashingMachine>& m : extraWashingMachines)
    if (m) machines_.push_back(m.get());
  return machines_;
}

void Settings::ApplyTableCapacity() {
  if (!Wired(table, *this, "table")) return;
  if (tableCapacity < table->currentCapacity) {
    table->currentCapacity = tableCapacity;
    table->ShowTowels();
    return;
  }
  // Counted before the loop, so that changes to currentCapacity during it do not shift the end.
  // Going from 3 to 5 calls IncreaseCapacity(1) twice; equal capacities call it not at all.
  const int added = tableCapacity - table->currentCapacity;
  for (int i = 0; i < added; ++i) table->IncreaseCapacity(1);
}

void Settings::LoadPlayer() {
  if (!player) {
    Log::Error("Settings have no player record to load from");
    return;
  }
  tableCapacity = player->tableCapacity;
  helperCleaningTime = player->helperCleaningTime;
  cleaningTime = player->cleaningTime;
  helperAmount = player->helperAmount;
  helperMaxStack = player->helperMaxStack;
  washingTime = player->washingTime;
  washingCapacity = player->washingCapacity;
  UpdateSettings();
  HideTowelsOutOnLoungers(player->seatsWithTowels());
  // One call for each saved helper, just as UpgradeHelperAmount makes one call for the helper it
  // adds.
  for (int i = 0; i < helperAmount; ++i) SpawnHelpers();
}

// The towels that lay on loungers at the save are not on the table: they are taken from the
// highest place down, and place 0 once more for every lounger beyond the table's places.
void Settings::HideTowelsOutOnLoungers(int seatsWithTowels) {
  if (!Wired(table, *this, "table")) return;
  int k = table->currentCapacity - 1;
  for (int n = 0; n < seatsWithTowels; ++n) {
    // With capacity 4 and 6 loungers, k runs 3, 2, 1, 0, -1, -2 and the places hidden are 3, 2, 1,
    // 0, 0, 0.
    const int place = std::max(0, k);
    if (place < static_cast<int>(table->cleanTowels.size()) && table->cleanTowels[place]) {
      table->cleanTowels[place]->SetActive(false);
    }
    k = k - 1;
  }
}

void Settings::SpawnHelpers() {
  if (Wired(helperManager, *this, "helperManager")) helperManager->SpawnHelpers();
}

void Settings::Report(const std::string& eventName) { Analytics::CustomEvent(eventName); }

void Settings::UpgradeTowels() {
  tableCapacity += 1;
  UpdateSettings();
  Report("TableCapacityUpgrade: " + std::to_string(tableCapacity));
}

void Settings::UpgradeWashingCapacity() {
  washingCapacity += 1;
  UpdateSettings();
  Report("WashingCapacityUpgrade: " + std::to_string(washingCapacity));
}

void Settings::UpgradeWashingSpeed() {
  washingTime -= kWashingSpeedStep;
  // Raised to the limit before UpdateSettings, so the machines and the event get the corrected
  // time: 1.1 less 0.2 gives 0.9, which becomes 1.
  if (washingTime < kShortestWash) {
    Log::Info("Washing time " + GeneralFormat(washingTime) + " is below the shortest wash, set to 1");
    washingTime = kShortestWash;
  }
  UpdateSettings();
  Report("WashingSpeedUpgrade: " + GeneralFormat(washingTime));
}

void Settings::UpgradeCleaningTime() {
  cleaningTime -= cleaningTimeDelta;
  UpdateSettings();
  Report("CleaningTimeUpgrade: " + GeneralFormat(cleaningTime));
}

void Settings::UpgradeHelperCleaningTime() {
  helperCleaningTime -= helperCleaningTimeDelta;
  UpdateSettings();
  Report("HelperCleaningTimeUpgrade: " + GeneralFormat(helperCleaningTime));
}

void Settings::UpgradeHelperCapacity() {
  helperMaxStack += 1;
  UpdateSettings();
  Report("HelperMaxStep: " + std::to_string(helperMaxStack));
}

void Settings::UpgradeHelperAmount() {
  helperAmount += 1;
  UpdateSettings();
  SpawnHelpers();
  Report("HelperAmountUpgrade: " + std::to_string(helperAmount));
}

}  // namespace lido
