#include "game/level/level_layers.h"

#include "engine/physics/layer_table.h"
#include "engine/physics/physics_world.h"
#include "game/engine_names.h"

namespace lido {

void ApplyLevelLayers(Engine& engine, const Level::LayerTable& table) {
  LayerTable& layers = PhysicsWorld::Get(engine).layers();
  layers.ResetMatrices();
  for (const auto& [layer, name] : table.names) layers.SetName(layer, name);
  for (const auto& [a, b] : table.ignoreCollisions) layers.SetCollision(a, b, false);
  // Only the listed pairs report trigger contacts: a hundred pooled guests should not wake
  // every volume they pass.
  for (int a = 0; a < LayerTable::kCount; ++a) {
    for (int b = 0; b < LayerTable::kCount; ++b) layers.SetTrigger(a, b, false);
  }
  for (const auto& [a, b] : table.triggerPairs) layers.SetTrigger(a, b, true);
}

}  // namespace lido
