#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// Keeps the scene's fog at a fixed distance ahead of a moving object: at maxZ the fog starts
// at startDistance and is full at endDistance; each unit before maxZ pushes both one unit out.
class FogSettings : public Behaviour {
 public:
  float startDistance = 40.f;
  float endDistance = 60.f;
  float maxZ = 0.f;

  void Update() override;
};

}  // namespace lido
