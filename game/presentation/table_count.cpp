/*
 * Counts the active towels among the table's places in use and rewrites the label in each late
 * update.
 */
#include "game/presentation/table_count.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"

namespace lido {

void TableCount::LateUpdate() {
  if (!table || !count) return;
  int shown = 0;
  // Bounded by both sizes: with capacity 8 and five entries, five are checked and the label still
  // ends in "/8".
  for (int i = 0; i < table->currentCapacity && i < static_cast<int>(table->cleanTowels.size()); ++i) {
    const GameObject* towel = table->cleanTowels[static_cast<size_t>(i)];
    shown += towel && towel->activeSelf() ? 1 : 0;
  }
  count->text = std::to_string(shown) + "/" + std::to_string(table->currentCapacity);
}

}  // namespace lido
