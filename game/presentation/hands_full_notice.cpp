/*
 * Each late update asks Refusing for the place that turns the full stack away, then shows the
 * notice above it or hides the notice when there is none. Refusing looks at the seats first and
 * the table after, and uses Inside to tell whether the stack stands at a place.
 */
#include "game/presentation/hands_full_notice.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/guests/seat.h"

namespace lido {

bool HandsFullNotice::Inside(const Transform& place, const BoxCollider* volume) const {
  if (!volume || !stack) return false;
  const Vector3 local = place.InverseTransformPoint(stack->transform().position()) - volume->center;
  return std::abs(local.x) <= volume->size.x * 0.5f + reach && std::abs(local.z) <= volume->size.z * 0.5f + reach;
}

const Transform* HandsFullNotice::Refusing() const {
  if (!stack || stack->stackAmount() < stack->limit()) return nullptr;
  // A full pile still takes one dirty towel: only a second one is refused.
  if (stack->amountDirtyTowels > 0) {
    // The first match in list order wins, so one notice serves even where two volumes overlap.
    for (const Seat* seat : seats) {
      if (!seat || !seat->gameObject().activeInHierarchy() || seat->mCurrentState != Seat::currentState::dirty)
        continue;
      if (Inside(seat->transform(), seat->GetComponent<BoxCollider>())) return &seat->transform();
    }
  }
  if (table && table->gameObject().activeInHierarchy()) {
    bool stocked = false;
    // Bounded by both the capacity and the list's size, since either may be the smaller; an empty
    // slot counts as no towel.
    for (int i = 0; i < table->currentCapacity && i < static_cast<int>(table->cleanTowels.size()); ++i) {
      stocked = stocked || (table->cleanTowels[static_cast<size_t>(i)] &&
                            table->cleanTowels[static_cast<size_t>(i)]->activeSelf());
    }
    if (stocked && Inside(table->transform(), table->GetComponent<BoxCollider>())) return &table->transform();
  }
  return nullptr;
}

void HandsFullNotice::LateUpdate() {
  if (!notice) return;
  const Transform* place = Refusing();
  if (notice->activeSelf() != (place != nullptr)) notice->SetActive(place != nullptr);
  if (!place) return;
  // Refusing returns only a transform, so comparing it with the table's tells which height to use.
  const bool atTable = table && place == &table->transform();
  notice->transform().SetPosition(place->position() + Vector3{0.f, atTable ? aboveTable : aboveSeat, 0.f});
}

}  // namespace lido
