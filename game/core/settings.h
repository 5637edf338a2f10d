#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace lido {

class Player;
class HelperManager;
class WashingMachine;
class CleanTowelsTable;

// The live gameplay values of the club and the seven upgrades the shop sells. Everyone reads
// the values through Instance; OnValuesChanged tells them when an upgrade changed one.
class Settings : public Behaviour {
 public:
  static inline Event<> OnValuesChanged;

  Ref<Player> player;
  Ref<HelperManager> helperManager;
  static inline Ref<Settings> Instance;
  int moneyStackCollectAmount = 5;
  float helperCleaningTimeDelta = 0.f;
  float cleaningTimeDelta = 0.f;
  float washingTimeDelta = 0.f;

 private:
  int maximumStackOfhelper = 99;

 public:
  float cleaningTime = 0.f;
  int helperAmount = 0;
  float helperCleaningTime = 0.f;
  int helperMaxStack = 0;
  float minClientTime = 0.f;
  float maxClientTime = 0.f;
  int minClientMoney = 0;
  int maxClientMoney = 0;
  Ref<WashingMachine> washingMachine;
  // A beach may have more machines; the upgrades apply to each of them alike.
  std::vector<Ref<WashingMachine>> extraWashingMachines;
  float washingTime = 0.f;
  int washingCapacity = 0;
  Ref<CleanTowelsTable> table;
  int tableCapacity = 0;

  void Awake() override;

  // True while the table has a towel place left to sell.
  bool canUpgradeTowels() const;

  // Every machine of the beach, the first one first; good until the next call.
  const std::vector<WashingMachine*>& washingMachines() const;

  // Pushes the values to the table and the washing machines, then raises OnValuesChanged.
  void UpdateSettings();
  // Takes the saved values at start-up; only called when a save file was read.
  void LoadPlayer();

  void UpgradeTowels();
  void UpgradeWashingCapacity();
  void UpgradeWashingSpeed();
  void UpgradeCleaningTime();
  void UpgradeHelperCleaningTime();
  void UpgradeHelperCapacity();
  void UpgradeHelperAmount();

 private:
  void ApplyTableCapacity();
  void HideTowelsOutOnLoungers(int seatsWithTowels);
  void SpawnHelpers();
  static void Report(const std::string& eventName);

  mutable std::vector<WashingMachine*> machines_;
};

}  // namespace lido
