#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace lido {

// The character's money collector: pulls every money piece that enters its volume in,
// faster and faster; each arriving piece shows one of the screen's money icons, which credits
// the money when it reaches the counter (or joins the icon's flight when it is still on its way).
class CoinsCollect : public Behaviour {
 public:
  LayerMask moneyLayer;
  // Used in rotation; one that is still flying is not restarted but takes the piece along.
  std::vector<Ref<GameObject>> moneyImages;

  Routine MoveTowards(Ref<GameObject> t);

  void OnTriggerEnter(Collider& other) override;

  int collectedCount() const { return moneyIndex; }
  // Where the last piece lay when the collector reached it: where that money was earned.
  Vector3 lastPickUp() const { return lastPickUp_; }

 private:
  int moneyIndex = 0;
  Vector3 lastPickUp_;
  WaitForEndOfFrame waitFrame;
};

}  // namespace lido
