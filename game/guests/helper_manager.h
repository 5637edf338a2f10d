#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// Hires helpers: keeps as many as the settings' helperAmount says.
// Completed with the helpers themselves.
class HelperManager : public Behaviour {
 public:
  Ref<GameObject> helperSpawnPosition;
  Template helper;
  std::vector<GameObject*> helpers;

  // Tops the hired helpers up to helperAmount; never removes one.
  void SpawnHelpers();
};

}  // namespace lido
