#include "game/club/coins_collect.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/engine_names.h"
#include "game/club/money_piece.h"
#include "game/club/money_pull.h"
#include "game/club/move_to_corner.h"

namespace lido {

void CoinsCollect::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  if (!moneyLayer.Contains(object.layer)) return;
  lastPickUp_ = object.transform().position();
  StartRoutine(MoveTowards(&object));
}

Routine CoinsCollect::MoveTowards(Ref<GameObject> t) {
  MoneyPull pull;
  while (t && !MoneyPull::Arrived(*t, transform())) {
    pull.Step(*t, transform());
    co_await waitFrame;
  }
  if (!t) co_return;
  int stacks = MoneyPiece::Take(*t);
  t->SetActive(false);
  // Another pull brought this piece in already.
  if (stacks <= 0 || moneyImages.empty()) co_return;
  const Ref<GameObject>& image = moneyImages[static_cast<size_t>(moneyIndex) % moneyImages.size()];
  moneyIndex += 1;
  if (!image) co_return;
  // An icon still on its way is not restarted: the piece's stacks join its flight.
  if (!image->activeSelf()) {
    image->SetActive(true);
    stacks -= 1;
  }
  if (MoveToCorner* icon = image->GetComponent<MoveToCorner>()) icon->AddStacks(stacks);
}

}  // namespace lido
