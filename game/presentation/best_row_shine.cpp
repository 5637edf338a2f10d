/*
 * Keeps the stripe's active flag equal to "motion allowed and upgrade at its best", touching it
 * only on a change; without an upgrade or settings it stays off.
 */
#include "game/presentation/best_row_shine.h"

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/core/settings.h"
#include "game/presentation/ui_motion.h"
#include "game/progression/upgrade_button.h"

namespace lido {

bool BestRowShine::AtBest() const {
  return upgrade && settings && UpgradeButton::AtBest(upgrade->upgradeType, *settings);
}

void BestRowShine::Update() {
  if (!stripe) return;
  const bool want = UiMotion::Allowed() && AtBest();
  if (stripe->activeSelf() != want) stripe->SetActive(want);
}

}  // namespace lido
