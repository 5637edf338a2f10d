#pragma once

#include "engine/core/game_object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// Scene data of one lounger; the level file fills it.
struct LoungerOptions {
  int extraPayAmount = 0;
  // The trigger volume covering the lounger and the space beside it where a worker stands.
  Vector3 volumeSize{2.4f, 2.f, 3.2f};
  int moneyPositions = 4;
};

// A sun lounger: trigger volume, sit-down point, clean and dirty towels, a parasol that folds
// by its first blend shape, the progress holder (cleaning icon first, then the world-space
// progress ring), the warning marker and the money spots.
Template LoungerPrefab(LoungerOptions options = {});

}  // namespace lido
