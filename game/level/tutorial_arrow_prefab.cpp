#include "game/level/tutorial_arrow_prefab.h"

#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"
#include "game/progression/tutorial_arrow.h"

namespace lido {

Template TutorialArrowPrefab(float reachRadius) {
  return [reachRadius](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("TutorialArrow", parent);
    root.layer = Layers::IgnoreRaycast;
    // The arrow floats above the target; its volume reaches down to where the character walks.
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {reachRadius * 2.f, 4.f, reachRadius * 2.f};
    volume.center = {0.f, -1.5f, 0.f};
    GameObject& look = GameObject::Create("Arrow", &root);
    look.AddComponent<MeshRenderer>().mesh = TutorialArrowMesh();
    // Large enough to read at phone size from the camera's height.
    look.transform().localScale = {1.8f, 1.8f, 1.8f};
    root.AddComponent<TutorialArrow>().look = &look.transform();
    return &root;
  };
}

}  // namespace lido
