#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/nav/path_agent.h"

namespace engine {

// Makes the path agent on the same object head for the target's position: every frame and
// right before each of the agent's path searches.
class DestinationSetter : public Behaviour {
 public:
  Ref<Transform> target;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateDestination();
  Ref<PathAgent> agent_;
};

}  // namespace engine
