/*
 * Refreshes a badge from the stack in each late update: hidden while nothing is carried, otherwise
 * the count against the limit, or a word and second colour when full.
 */
#include "game/presentation/stack_badge.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/core/language.h"

namespace lido {

// Counts above the limit are full too.
bool StackBadge::full() const { return stack && stack->stackAmount() >= stack->limit(); }

void StackBadge::LateUpdate() {
  if (!stack || !badge) return;
  const int carried = stack->stackAmount();
  if (badge->activeSelf() != (carried > 0)) badge->SetActive(carried > 0);
  if (carried == 0 || !count) return;
  const bool isFull = full();
  count->text = isFull ? Tr("MAX") : std::to_string(carried) + "/" + std::to_string(stack->limit());
  count->color = isFull ? fullInk : ink;
}

}  // namespace lido
