#pragma once

#include "game/level/level.h"
#include "game/engine_names.h"

namespace engine {
class Engine;
}  // namespace engine

namespace lido {

// Names the physics layers as the level does and sets which pairs collide and which report
// trigger contacts.
void ApplyLevelLayers(Engine& engine, const Level::LayerTable& table);

}  // namespace lido
