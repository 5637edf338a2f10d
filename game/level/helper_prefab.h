#pragma once

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// Scene data of the hired helpers; the level file fills it.
struct HelperOptions {
  float maxSpeed = 3.5f;
  float rotationSpeed = 540.f;
  float endReachedDistance = 0.4f;
};

// One hired helper: a worker-layer body that the loungers, the table and the machine see, a
// towel stack, the path agent that walks it and its destination marker (built beside the
// helper, under the same parent, so that it does not move with it).
Template HelperPrefab(HelperOptions options = {});

}  // namespace lido
