#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace lido {

// A burst piece: pops up, scatters, then flies to the meter and credits one unit of money.
class AnimateToCorner : public Behaviour {
 public:
  Ref<RectTransform> meter;

  void OnEnable() override;

  Routine DiamondAnimation();

 private:
  void Arrive();

  WaitForEndOfFrame waitFrame;
  WaitForSecondsRealtime waitHalfSec{0.5f};
};

}  // namespace lido
