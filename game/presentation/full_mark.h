#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

class WashingMachine;

// A no-entry badge beside the washing machine's count while the machine takes no more towels
// (its load is full, or it washes): the count says it in numbers, the badge in a shape.
class FullMark : public Behaviour {
 public:
  Ref<WashingMachine> machine;
  Ref<GameObject> mark;

  void LateUpdate() override;
};

}  // namespace lido
