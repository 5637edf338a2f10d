#pragma once

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// The tutorial's pointer: a marker floating over the current target that hides itself when
// the character walks into it.
Template TutorialArrowPrefab(float reachRadius = 1.2f);

}  // namespace lido
