#pragma once

#include <vector>

#include "engine/platform/clip_recipe.h"

namespace lido {

// The club's sounds, made in code: "coin" (pick-up), "click" (button), "win" (level won),
// "wobble" and "wobble1" to "wobble3" (soft wobbles), "wash" (a soft loop).
std::vector<ClipRecipe> ClubSounds();

}  // namespace lido
