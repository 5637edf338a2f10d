#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Transform;
}  // namespace engine

namespace lido {

// A camera that trails its target with smoothing, after everything else has moved.
class CameraFollow : public Behaviour {
 public:
  Ref<Transform> target;
  Vector3 offset;
  float lerpTime = 5.f;

  void LateUpdate() override;
};

}  // namespace lido
