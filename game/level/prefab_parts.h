#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/mesh.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

// Small building steps the prefabs share.
namespace lido::prefab {

// An empty child at a local position.
GameObject& Part(const std::string& name, GameObject& parent, Vector3 at);
// A child drawn with the mesh.
GameObject& Model(const std::string& name, GameObject& parent, Vector3 at, std::shared_ptr<Mesh> mesh);
// An interface element on the UI layer, anchored at one point of its parent and centred there.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);

}  // namespace lido::prefab
