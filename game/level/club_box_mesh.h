#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/mesh.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// A plain box mesh centred on the origin, for club objects that have no modelled mesh yet.
std::shared_ptr<Mesh> ClubBoxMesh(Vector3 size, Color color = Color::white());

}  // namespace lido
