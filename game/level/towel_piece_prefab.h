#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"
#include "game/avatar/stack_type.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace lido {

// A towel as the stack and the table show it. A clean towel is a neat folded slab with a fold
// ridge along its length; a dirty one is a crumpled, lumpy heap, a little higher, so the two
// read apart without their colours.
struct TowelPieceLook {
  Vector3 cleanSize{0.6f, 0.1f, 0.4f};
  Vector3 dirtySize{0.6f, 0.15f, 0.4f};
};

std::shared_ptr<Mesh> TowelPieceMesh(StackType kind, const TowelPieceLook& look = {});

// One towel piece: an object with a mesh renderer whose bounds give the piece's height.
Template TowelPiecePrefab(StackType kind, const TowelPieceLook& look = {});

}  // namespace lido
