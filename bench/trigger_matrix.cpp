/*
 * Turns off every pair of the given layer before turning on the listed ones, so a repeated call
 * replaces the earlier choice for that layer.
 */
#include "bench/trigger_matrix.h"

#include "engine/physics/layer_table.h"
#include "engine/physics/physics_world.h"
#include "game/engine_names.h"

namespace lido {

void OnlyTriggers(Engine& engine, int layer, std::initializer_list<int> with) {
  LayerTable& layers = PhysicsWorld::Get(engine).layers();
  for (int other = 0; other < LayerTable::kCount; ++other) layers.SetTrigger(layer, other, false);
  for (const int other : with) layers.SetTrigger(layer, other, true);
}

}  // namespace lido
