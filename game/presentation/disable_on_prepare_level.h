#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// Switches its object off when a level is being prepared.
class DisableOnPrepareLevel : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Disable();
};

}  // namespace lido
