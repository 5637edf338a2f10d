#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace lido {

// One money icon on the screen canvas: hidden until the collector shows it; then it scatters,
// rests and flies to the money counter, where it credits one money piece.
Template MoneyIconPrefab(RectTransform* counter, float speed = 3000.f);

// Builds `count` icons under the screen canvas and returns them, for the collector's rotation.
std::vector<GameObject*> MakeMoneyIcons(GameObject& canvas, RectTransform* counter, int count = 10,
                                        float speed = 3000.f);

}  // namespace lido
