#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class Transform;
}  // namespace engine

namespace lido {

// The tutorial's pointer hides itself once the character reaches it. Its look bobs over the
// goal so that the eye finds it on a small screen.
class TutorialArrow : public Behaviour {
 public:
  Transform* look = nullptr;
  float bobHeight = 0.35f;         // metres up and down
  float bobCyclesPerSecond = 1.2f;

  void OnTriggerEnter(Collider& other) override;
  void Update() override;
};

}  // namespace lido
