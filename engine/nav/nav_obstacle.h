#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// Marks the static colliders on its object as holes in the navigation mesh: agents keep out of
// their footprint (plus the agents' radius). Showing or hiding an obstacle asks the scene's
// graph for a scan before the next frame's updates, so an obstacle that appears is walked round.
class NavObstacle : public Behaviour {
 public:
  // Extra clearance around the footprint.
  float padding = 0.f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void TellGraph();
};

}  // namespace engine
