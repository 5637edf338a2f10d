#pragma once

#include "engine/core/behaviour.h"

namespace lido {

// Marks the static colliders on its object as holes in the navigation mesh: the next scan
// keeps agents out of their footprint (plus the agents' radius).
class NavObstacle : public Behaviour {
 public:
  // Extra clearance around the footprint.
  float padding = 0.f;
};

}  // namespace lido
