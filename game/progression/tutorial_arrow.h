#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// The tutorial's pointer hides itself once the character reaches it.
class TutorialArrow : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lido
