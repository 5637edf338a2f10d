#pragma once

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// The soap bubbles that rise from a lounger while it is being cleaned: looping until stopped.
Template CleaningEffectPrefab();
// A short burst of confetti.
Template FinishEffectPrefab();
// The effect pool with the cleaning and finish effects and the money pieces.
Template ParticlePoolPrefab();

}  // namespace lido
