#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// Switches its object off when a level ends.
class DisableOnLevelEnd : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LevelEnd();
};

}  // namespace lido
