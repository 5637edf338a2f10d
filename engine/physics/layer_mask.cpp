/*
 * Translates between layer names and mask bits, using the table of the current engine's physics
 * world.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
const LayerTable& Table() {
  static const LayerTable builtIn;
  // With no engine current, only the built-in names can be found.
  if (!Engine::HasCurrent()) return builtIn;
  return PhysicsWorld::Get(Engine::Current()).layers();
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) { return Table().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Table().LayerToName(layer); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
  uint32_t bits = 0;
  for (const std::string& name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Error("layer mask: no layer is named '" + name + "'");
      continue;
    }
    // Layers 0 and 4 give 1 | 16 = 17; the unsigned 1 keeps the shift valid for layer 31.
    bits |= 1u << layer;
  }
  return LayerMask(static_cast<int32_t>(bits));
}

}  // namespace engine
