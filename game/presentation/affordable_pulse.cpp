/*
 * Polls each frame whether the tag or row can be bought and switches the pulse component on or off
 * to match. Scale is reset whenever the pulse stops, so no half-finished breath stays on screen.
 */
#include "game/presentation/affordable_pulse.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/core/player.h"
#include "game/presentation/btn_pulse.h"
#include "game/presentation/ui_motion.h"

namespace lido {

bool AffordablePulse::Affordable() const {
  // A set row decides alone; the tag is not looked at then.
  if (row) return row->gameObject().activeInHierarchy() && row->interactable;
  if (!tag || !tag->gameObject().activeInHierarchy() || tag->unlocked() || tag->price <= 0) return false;
  // A tag that cannot be paid yet (the first zone during the tutorial) does not invite.
  if (tag->mCollider && !tag->mCollider->enabled()) return false;
  return tag->player && tag->player->money >= tag->price;
}

void AffordablePulse::Update() {
  if (!pulse) return;
  const bool want = UiMotion::Allowed() && Affordable();
  // Acts only on a change, so the ratio reset below does not restart a running pulse every frame.
  if (pulse->enabled() == want) return;
  pulse->currentRatio = 1.f;
  pulse->SetEnabled(want);
  if (!want) Rest();
}

void AffordablePulse::OnDisable() {
  if (pulse) pulse->SetEnabled(false);
  Rest();
}

void AffordablePulse::Rest() {
  if (pulse) pulse->transform().localScale = Vector3::one();
}

}  // namespace lido
