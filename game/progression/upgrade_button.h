#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"
#include "game/progression/upgrade_type.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lido {

class Player;
class Settings;

// One upgrade on sale in the shop menu: shows its price, can be pressed only when the player
// can afford it and the upgrade is below its cap, and buys it when pressed.
class UpgradeButton : public Behaviour {
 public:
  using UpgradeType = lido::UpgradeType;

  Button* button = nullptr;
  // The price on display; buying and the availability test use this very value.
  int price = 0;
  Text* priceText = nullptr;
  Ref<Player> player;
  Ref<Settings> settings;
  UpgradeType upgradeType = UpgradeType::towels;

  // The price for the current settings, stored in price.
  int CalculatePrice();
  bool CanUpgrade() const;
  // Bound to the button's click; relies on the button being pressable only when allowed.
  void Upgrade();
  // New price, label and pressability.
  void UpdateUI();

  void OnEnable() override;
  void OnDisable() override;

  // The shop's price curves, in single precision and in this order of operations: prices
  // land on multiples of 5 and follow the truncations exactly.
  static int TowelsPrice(int tableCapacity);
  static int TimePrice(float k, float t, float d);
  static int HelperPrice(int helperAmount);

  // True when the upgrade has reached its best: another level would change nothing (the
  // shortest time, every towel place sold, every helper hired). Such a row shows no price.
  static bool AtBest(UpgradeType type, const Settings& settings);
  // True while a wash already takes every towel in play: a bigger load could never be filled
  // until more towel places are bought.
  static bool LoadTakesEveryTowel(const Settings& settings);
  // What a row at its best says in place of a price.
  static constexpr const char* kBestLabel = "MAX";
};

}  // namespace lido
