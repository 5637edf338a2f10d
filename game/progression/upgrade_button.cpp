#include "game/progression/upgrade_button.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/core/settings.h"

namespace lido {

namespace {
// Reference points of the three time upgrades: a value at K costs nothing.
constexpr float kWashingSpeedK = 6.f;
constexpr float kCleaningTimeK = 7.f;
constexpr float kHelperCleaningTimeK = 10.f;
constexpr float kShortestTime = 1.f;
// The washing-speed upgrade's step; the settings never go below the shortest time.
constexpr float kWashingStep = 0.2f;
// A level that shortens a time by less than this is a rounding error, not an upgrade: from
// 1.0000003 s a wash would be clamped back to 1 s.
constexpr float kLeastGain = 0.01f;
constexpr int kMostHelpers = 20;

// Rounds toward zero. A level with a time step of 0 would divide by zero: such a price is
// logged and shown as 0 rather than left to an undefined conversion.
int Truncate(float value) {
  if (!std::isfinite(value) || std::fabs(value) >= 2147483520.f) {
    Log::Error("Upgrade price is not a number (is a time step 0?); shown as 0");
    return 0;
  }
  return static_cast<int>(value);
}
// (value + 1) × step, in 64 bits: a value near the int limit must give a very high price, not
// an overflowed one.
int StepPrice(int value, int step) {
  const int64_t p = (static_cast<int64_t>(value) + 1) * step;
  return static_cast<int>(std::clamp<int64_t>(p, 0, std::numeric_limits<int>::max()));
}

// Every towel in the club has its place on the table, so the table's places in use are all the
// towels there are. A load bigger than that could never be filled.
int TowelsInPlay(const Settings& settings) {
  return settings.table ? settings.table->currentCapacity : settings.tableCapacity;
}
}  // namespace

int UpgradeButton::TowelsPrice(int tableCapacity) {
  const int c = tableCapacity;
  return c <= 2 ? (c + 1) * 10 : (c + 1) * 5;
}

int UpgradeButton::TimePrice(float k, float t, float d) {
  const float kSteps = k / d;
  const float tSteps = t / d;
  const float n = kSteps - tSteps;
  const float v = n / 10.f * 15.f;
  const int i = Truncate(v);
  const float fifths = static_cast<float>(i) / 5.f;
  return Truncate(fifths) * 5;
}

int UpgradeButton::HelperPrice(int helperAmount) {
  const int h = helperAmount;
  const float growth = std::pow(1.15f, static_cast<float>(h));
  const float v = growth * static_cast<float>(80 * (h + 1));
  const int i = Truncate(v);
  return (i / 5) * 5;
}

int UpgradeButton::CalculatePrice() {
  if (!Wired(settings, *this, "settings")) return price;
  switch (upgradeType) {
    case UpgradeType::towels: price = TowelsPrice(settings->tableCapacity); break;
    case UpgradeType::washingCapacity: price = StepPrice(settings->washingCapacity, 10); break;
    case UpgradeType::washingSpeed:
      price = TimePrice(kWashingSpeedK, settings->washingTime, settings->washingTimeDelta);
      break;
    case UpgradeType::cleaningTime:
      price = TimePrice(kCleaningTimeK, settings->cleaningTime, settings->cleaningTimeDelta);
      break;
    case UpgradeType::helperCleaningTime:
      price = TimePrice(kHelperCleaningTimeK, settings->helperCleaningTime, settings->helperCleaningTimeDelta);
      break;
    case UpgradeType::helperStackAmount: price = StepPrice(settings->helperMaxStack, 30); break;
    case UpgradeType::extraHelper: price = HelperPrice(settings->helperAmount); break;
  }
  return price;
}

bool UpgradeButton::AtBest(UpgradeType type, const Settings& s) {
  switch (type) {
    case UpgradeType::towels: return !s.canUpgradeTowels();
    // Only when no towel place is left to sell either.
    case UpgradeType::washingCapacity: return LoadTakesEveryTowel(s) && !s.canUpgradeTowels();
    case UpgradeType::washingSpeed:
      return s.washingTime - std::max(kShortestTime, s.washingTime - kWashingStep) < kLeastGain;
    case UpgradeType::cleaningTime: return s.cleaningTime <= kShortestTime;
    case UpgradeType::helperCleaningTime: return s.helperCleaningTime <= kShortestTime;
    case UpgradeType::helperStackAmount: return false;
    case UpgradeType::extraHelper: return s.helperAmount >= kMostHelpers;
  }
  return false;
}

bool UpgradeButton::LoadTakesEveryTowel(const Settings& s) { return s.washingCapacity >= TowelsInPlay(s); }

bool UpgradeButton::CanUpgrade() const {
  if (!player || !settings) return false;
  if (player->money < price) return false;
  if (AtBest(upgradeType, *settings)) return false;
  return upgradeType != UpgradeType::washingCapacity || !LoadTakesEveryTowel(*settings);
}

void UpgradeButton::Upgrade() {
  if (GameManager::Instance) GameManager::Instance->OnCoinCollect(-price);
  if (Wired(settings, *this, "settings")) {
    switch (upgradeType) {
      case UpgradeType::towels: settings->UpgradeTowels(); break;
      case UpgradeType::washingCapacity: settings->UpgradeWashingCapacity(); break;
      case UpgradeType::washingSpeed: settings->UpgradeWashingSpeed(); break;
      case UpgradeType::cleaningTime: settings->UpgradeCleaningTime(); break;
      case UpgradeType::helperCleaningTime: settings->UpgradeHelperCleaningTime(); break;
      case UpgradeType::helperStackAmount: settings->UpgradeHelperCapacity(); break;
      case UpgradeType::extraHelper: settings->UpgradeHelperAmount(); break;
    }
  }
  UpdateUI();
}

void UpgradeButton::UpdateUI() {
  CalculatePrice();
  if (Wired(priceText, *this, "priceText")) {
    priceText->text = settings && AtBest(upgradeType, *settings) ? Tr(kBestLabel) : FormatCount(price);
  }
  if (Wired(button, *this, "button")) button->interactable = CanUpgrade();
}

void UpgradeButton::OnEnable() {
  Settings::OnValuesChanged.Subscribe(this, &UpgradeButton::UpdateUI);
  UpdateUI();
}

void UpgradeButton::OnDisable() { Settings::OnValuesChanged.Unsubscribe(this, &UpgradeButton::UpdateUI); }

}  // namespace lido
