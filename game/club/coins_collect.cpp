#include "game/club/coins_collect.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/club/money_pull.h"

namespace lido {

void CoinsCollect::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  if (!moneyLayer.Contains(object.layer)) return;
  StartRoutine(MoveTowards(&object));
}

Routine CoinsCollect::MoveTowards(Ref<GameObject> t) {
  MoneyPull pull;
  while (t && !MoneyPull::Arrived(*t, transform())) {
    pull.Step(*t, transform());
    co_await waitFrame;
  }
  if (!t) co_return;
  t->SetActive(false);
  if (moneyImages.empty()) co_return;
  const Ref<GameObject>& image = moneyImages[static_cast<size_t>(moneyIndex) % moneyImages.size()];
  // Showing an icon that is still on its way changes nothing: that piece is not counted.
  if (image) image->SetActive(true);
  moneyIndex += 1;
}

}  // namespace lido
