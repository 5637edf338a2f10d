#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/layer_mask.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace lido {

// Lifts a character up low steps: when a step blocks the ray near the feet but not the one at
// step height, the body rises a little each physics step.
class StairClimb : public Behaviour {
 public:
  LayerMask groundLayer;

 private:
  Rigidbody* rb = nullptr;

 public:
  GameObject* stepRayUpper = nullptr;
  GameObject* stepRayLower = nullptr;
  float stepHeight = 0.3f;

 private:
  float stepSmooth = 2.f;

 public:
  float maxDist = 0.1f;

  void Awake() override;
  void FixedUpdate() override;
  void stepClimb();
};

}  // namespace lido
