#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/physics/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace lido {

// Pulls money pieces in like the collector, but only hides them: nothing is shown or counted.
class MoneyMagnet : public Behaviour {
 public:
  LayerMask moneyLayer;

  Routine MoveTowards(Ref<GameObject> t);

  void OnTriggerEnter(Collider& other) override;

 private:
  WaitForEndOfFrame waitFrame;
};

}  // namespace lido
