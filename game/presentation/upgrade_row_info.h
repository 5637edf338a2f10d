#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/engine_names.h"
#include "game/progression/upgrade_type.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace lido {

class Settings;

// What one shop row says besides its name and price: the upgrade's level and what the next
// purchase changes ("Wash 5 s → 4.8 s"), and a short "Bought!" pop when it is bought.
class UpgradeRowInfo : public Behaviour {
 public:
  // The values the level starts with: level 1 of every upgrade.
  struct Base {
    int tableCapacity = 3;
    int washingCapacity = 3;
    float washingTime = 5.f;
    float cleaningTime = 3.f;
    float helperCleaningTime = 4.f;
    int helperMaxStack = 2;
    int helperAmount = 0;
  };

  UpgradeType upgradeType = UpgradeType::towels;
  Settings* settings = nullptr;
  Base base;
  Text* levelText = nullptr;
  Text* effectText = nullptr;
  GameObject* boughtMark = nullptr;
  // Seconds the "Bought!" mark stays.
  float markTime = 0.9f;

  // The level of the upgrade for the current values, 1 before any purchase.
  int Level() const;
  // "Wash 5 s → 4.8 s", "Wash 1 s (best)" at the best, or why the row cannot be bought.
  std::string Effect() const;
  // The sprite of the row's icon.
  static const char* IconOf(UpgradeType type);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Refresh();

 private:
  int shownLevel_ = -1;
  float markUntil_ = -1.f;
};

}  // namespace lido
