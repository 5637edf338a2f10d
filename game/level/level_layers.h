#pragma once

#include "game/level/level.h"

namespace lido {

class Engine;

// Names the physics layers as the level does and sets which pairs collide and which report
// trigger contacts.
void ApplyLevelLayers(Engine& engine, const Level::LayerTable& table);

}  // namespace lido
