#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "game/engine_names.h"

namespace engine {
class Collider;
}  // namespace engine

namespace lido {

// The cashier sways along a parabola and notes whether a worker stands at it.
class Cashier : public Behaviour {
 public:
  LayerMask workerLayer;
  bool isOccupied = false;
  float h = 1.f;  // arc height of the sway
  float t = 0.f;  // progress along the sway

  void Start() override;
  void Update() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Vector3 st;
  Vector3 end;
};

}  // namespace lido
