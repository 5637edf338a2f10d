/*
 * Starts a pull routine for each money-layer object entering the trigger, which draws it closer
 * every frame and hides it on arrival.
 */
#include "game/club/money_magnet.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/engine_names.h"
#include "game/club/money_pull.h"

namespace lido {

void MoneyMagnet::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  if (!moneyLayer.Contains(object.layer)) return;
  StartRoutine(MoveTowards(&object));
}

Routine MoneyMagnet::MoveTowards(Ref<GameObject> t) {
  MoneyPull pull;
  // The reference is tested again after each wait, as it may have become empty.
  while (t && !MoneyPull::Arrived(*t, transform())) {
    pull.Step(*t, transform());
    co_await waitFrame;
  }
  if (t) t->SetActive(false);
}

}  // namespace lido
