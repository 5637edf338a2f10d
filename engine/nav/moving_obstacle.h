#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// Something that moves among the path agents without being one of them: agents steer round
// it, keep clear of it, and one it walks into steps out of its way.
class MovingObstacle : public Behaviour {
 public:
  // Agents keep this far from the object's centre, besides their own radius.
  float radius = 0.4f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
