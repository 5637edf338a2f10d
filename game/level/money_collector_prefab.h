#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// The character's money collector: a child sphere volume that pulls money pieces in and
// shows the given screen icons in rotation. It sits on the default layer so that loungers
// and the machine do not take it for a worker.
Template MoneyCollectorPrefab(std::vector<GameObject*> moneyImages, float radius = 2.5f);

}  // namespace lido
