#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// The scale animation of one settings sub-button: grows when switched on, shrinks and switches
// itself off when told to.
class Configbtn : public Behaviour {
 public:
  float approachSpeed = 0.2f;
  float growthBound = 1.f;
  float shrinkBound = 0.f;
  float currentRatio = 1.f;
  bool grow = true;
  bool shrink = false;

  void OnEnable() override;
  void Update() override;

 private:
  float epsilon = 0.01f;
  Vector3 scaleVector = Vector3::one();
};

}  // namespace lido
