#pragma once

#include <vector>

#include "engine/platform/clip_recipe.h"
#include "game/engine_names.h"

namespace lido {

// The club's sounds, made in code: "click" (buttons), "coin" (money), "win" (a zone opened, the
// tutorial done), "wobble1" to "wobble3" (towels into the machine), "wash" (a loop while it
// washes), "washdone", "pickup" (a towel taken), "lay" (a towel laid), "ready" (a lounger ready
// for its guest), "buy" (a purchase), and two loops under them all: "sea" (the wash of the
// waves) and "music" (a light tune, on the mixer's music bus).
std::vector<ClipRecipe> ClubSounds();

}  // namespace lido
