#pragma once

#include <initializer_list>
#include "game/engine_names.h"

namespace engine {
class Engine;
}  // namespace engine

namespace lido {

// Lets the layer report trigger contacts with the listed layers only, as the level's matrix
// does. Kept apart from the game's layer names, which share the physics table's name.
void OnlyTriggers(Engine& engine, int layer, std::initializer_list<int> with);

}  // namespace lido
