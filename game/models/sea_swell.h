#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// Moves the shore's waves: each frame it weights the four shapes of ShoreMesh on its object's
// SkinnedMeshRenderer by the swell's phase, so that the ripples travel towards the beach and the
// foam washes up the sand and back, once every `period` seconds.
class SeaSwell : public Behaviour {
 public:
  float period = 4.f;

  void Update() override;
  // The four shapes' weights (0..100) at `time` seconds: the positive and negative halves of
  // the swell's sine and cosine.
  static void Weights(float time, float period, float out[4]);
};

}  // namespace lido
