#pragma once

#include "engine/core/game_object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

class Player;
class TowelTableManager;

// Tuned values of the towel table; the level file may override them.
struct TowelTableValues {
  int places = 10;        // the table's maximum capacity
  int capacity = 5;       // places in use at the start
  float spacing = 0.45f;  // between two places along a row, and between rows
  float height = 0.8f;    // the table top, where the towels lie
  float depth = 0.8f;
  float reach = 0.9f;  // how far around the table a worker can take towels
};

// The clean-towel table: rows of ten places with one towel each on a solid table top, and the
// pick-up volume on the stack's pick-up layer carrying the table itself.
Template TowelTablePrefab(const TowelTableValues& values = {});

// The table's upgrade panel under the given canvas: the price and the button that buys one
// more place, and a close button. It starts closed.
TowelTableManager& BuildTowelTablePanel(GameObject& canvas, Player* player);

}  // namespace lido
