#pragma once

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// One money piece: a small bundle of notes on the money layer, kinematic so that the
// character's collector sees it, and a trigger so that it never blocks anyone.
Template MoneyPiecePrefab(float size = 0.3f);

}  // namespace lido
