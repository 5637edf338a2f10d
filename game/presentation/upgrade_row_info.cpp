/*
 * Turns the live settings into a shop row's level and effect texts, and marks a purchase when the
 * level goes up. The level is not stored anywhere: it is worked out from how far a value has moved
 * from the base. While the row is enabled, a settings change runs Refresh, which rewrites the
 * texts and compares the level with the last one shown. Update then shrinks the pop and takes the
 * mark away.
 */
#include "game/presentation/upgrade_row_info.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/language.h"
#include "game/core/settings.h"
#include "game/presentation/ui_motion.h"
#include "game/progression/upgrade_button.h"

namespace lido {

namespace {

// The steps and floors the settings use when an upgrade is bought.
constexpr float kWashingStep = 0.2f;
constexpr float kShortestTime = 1.f;
constexpr const char* kArrow = " \u2192 ";

// Times as a person reads them: to the hundredth, without trailing zeros ("1 s", "4.8 s",
// "2.75 s"); the float steps leave values such as 0.9999987 that mean 1.
std::string Seconds(float s) {
  // Working in whole hundredths keeps the digits exact: 2.75 becomes 275, split into 2 and a rest
  // of 75.
  const long hundredths = std::lround(static_cast<double>(s) * 100.0);
  std::string text = std::to_string(hundredths / 100);
  const long rest = std::labs(hundredths % 100);
  if (rest != 0) {
    text += DecimalSeparator();
    // The tenths digit is written even when it is 0: 1.05 leaves a rest of 5, which must not read
    // as 1.5.
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return FillIn(Tr("{0} s"), {text});
}

// Counts the steps from base down to now: from 5 to 4.6 in steps of 0.2 is two steps, so level 3.
// The quotient is rounded because repeated float subtraction can leave it just under a whole
// number. A step of zero or less gives level 1 instead of a division by zero.
int TimeLevel(float base, float now, float step) {
  if (step <= 0.f) return 1;
  return 1 + std::max(0, static_cast<int>(std::lround((base - now) / step)));
}

// `what` is a text with {0}, the value now ("Wash {0}"); at its best the row says so.
std::string Faster(const std::string& what, float now, float step, bool atBest) {
  if (atBest) return FillIn(Tr("{0} (best)"), {FillIn(what, {Seconds(now)})});
  // The preview stops at the floor: 1.1 s with a step of 0.2 s promises 1 s, not 0.9 s.
  return FillIn(what, {Seconds(now)}) + kArrow + Seconds(std::max(kShortestTime, now - step));
}

std::string More(const std::string& what, int now) {
  return FillIn(what, {std::to_string(now)}) + kArrow + std::to_string(now + 1);
}

std::string Most(const std::string& what, int now) {
  return FillIn(Tr("{0} (most)"), {FillIn(what, {std::to_string(now)})});
}

}  // namespace

const char* UpgradeRowInfo::IconOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::towels: return "icon towels";
    case UpgradeType::washingCapacity: return "icon machine";
    case UpgradeType::washingSpeed: return "icon clock";
    case UpgradeType::cleaningTime: return "cleaning";
    case UpgradeType::helperCleaningTime: return "icon clock";
    case UpgradeType::helperStackAmount: return "icon towels";
    case UpgradeType::extraHelper: return "icon helper";
  }
  // Reached only by a value outside the enum.
  return "icon towels";
}

int UpgradeRowInfo::Level() const {
  if (!settings) return 1;
  const Settings& s = *settings;
  switch (upgradeType) {
    // Counts grow by one a purchase, so a capacity of 5 over a base of 3 is level 3; a value below
    // the base stays at level 1.
    case UpgradeType::towels: return 1 + std::max(0, s.tableCapacity - base.tableCapacity);
    case UpgradeType::washingCapacity: return 1 + std::max(0, s.washingCapacity - base.washingCapacity);
    case UpgradeType::washingSpeed: return TimeLevel(base.washingTime, s.washingTime, kWashingStep);
    case UpgradeType::cleaningTime: return TimeLevel(base.cleaningTime, s.cleaningTime, s.cleaningTimeDelta);
    case UpgradeType::helperCleaningTime:
      return TimeLevel(base.helperCleaningTime, s.helperCleaningTime, s.helperCleaningTimeDelta);
    case UpgradeType::helperStackAmount: return 1 + std::max(0, s.helperMaxStack - base.helperMaxStack);
    case UpgradeType::extraHelper: return 1 + std::max(0, s.helperAmount - base.helperAmount);
  }
  return 1;
}

std::string UpgradeRowInfo::Effect() const {
  if (!settings) return "";
  const Settings& s = *settings;
  const bool best = UpgradeButton::AtBest(upgradeType, s);
  switch (upgradeType) {
    case UpgradeType::towels:
      if (best) return Most(Tr("Table towels {0}"), s.tableCapacity);
      return More(Tr("Table towels {0}"), s.tableCapacity);
    case UpgradeType::washingCapacity:
      // The row is greyed whatever the money: say what opens it again.
      if (best) return Most(Tr("Per wash {0}"), s.washingCapacity);
      // Comes after the check for the best, so a row that is already full says so instead of
      // asking for towels.
      if (UpgradeButton::LoadTakesEveryTowel(s)) return Tr("Buy towels first");
      return More(Tr("Per wash {0}"), s.washingCapacity);
    case UpgradeType::washingSpeed: return Faster(Tr("Wash {0}"), s.washingTime, kWashingStep, best);
    case UpgradeType::cleaningTime: return Faster(Tr("Clean {0}"), s.cleaningTime, s.cleaningTimeDelta, best);
    case UpgradeType::helperCleaningTime:
      return Faster(Tr("Clean {0}"), s.helperCleaningTime, s.helperCleaningTimeDelta, best);
    case UpgradeType::helperStackAmount: return More(Tr("Carry {0}"), s.helperMaxStack);
    case UpgradeType::extraHelper:
      if (best) return Most(Tr("Helpers {0}"), s.helperAmount);
      return More(Tr("Helpers {0}"), s.helperAmount);
  }
  return "";
}

void UpgradeRowInfo::OnEnable() {
  Settings::OnValuesChanged.Subscribe(this, &UpgradeRowInfo::Refresh);
  // A row opened again shows its level without celebrating what was bought while it was shut.
  shownLevel_ = -1;
  if (boughtMark) boughtMark->SetActive(false);
  // The values may have changed while the row was not subscribed, so the texts are rewritten at
  // once.
  Refresh();
}

void UpgradeRowInfo::OnDisable() { Settings::OnValuesChanged.Unsubscribe(this, &UpgradeRowInfo::Refresh); }

void UpgradeRowInfo::Refresh() {
  const int level = Level();
  if (levelText) levelText->text = FillIn(Tr("Lv {0}"), {std::to_string(level)});
  if (effectText) effectText->text = Effect();
  // A negative shownLevel_ means nothing has been shown since the row was enabled. A falling level
  // is stored below without a mark, and the next rise is measured from there.
  if (shownLevel_ >= 0 && level > shownLevel_) {
    markUntil_ = Time::time() + markTime;
    if (boughtMark) boughtMark->SetActive(true);
    if (UiMotion::Allowed()) transform().localScale = {1.08f, 1.08f, 1.f};
  }
  shownLevel_ = level;
}

void UpgradeRowInfo::Update() {
  // The row's pop settles back to its size while the mark shows.
  Vector3 scale = transform().localScale;
  if (scale.x > 1.f) {
    // The scale loses 0.5 a second, so the pop of 0.08 is gone after about 0.16 s. The lower bound
    // lands it on exactly 1, which ends this branch.
    const float s = std::max(1.f, scale.x - Time::deltaTime() * 0.5f);
    transform().localScale = {s, s, 1.f};
  }
  if (boughtMark && boughtMark->activeSelf() && Time::time() >= markUntil_) boughtMark->SetActive(false);
}

}  // namespace lido
