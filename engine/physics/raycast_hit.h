#pragma once

#include "engine/core/vector3.h"

namespace engine {

class Collider;

// What a ray cast met first.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.f;
  Collider* collider = nullptr;
};

// Whether a query sees trigger volumes.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace engine
