#include "game/level/tutorial_arrow_prefab.h"

#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "game/level/club_box_mesh.h"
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
    // No modelled arrow yet: a shaft and a point.
    GameObject& shaft = GameObject::Create("Shaft", &root);
    shaft.transform().localPosition = {0.f, 0.6f, 0.f};
    shaft.AddComponent<MeshRenderer>().mesh = ClubBoxMesh({0.2f, 0.8f, 0.2f}, Color{1.f, 0.3f, 0.2f, 1.f});
    GameObject& point = GameObject::Create("Point", &root);
    point.transform().SetLocalEulerAngles({0.f, 45.f, 0.f});
    point.AddComponent<MeshRenderer>().mesh = ClubBoxMesh({0.45f, 0.3f, 0.45f}, Color{1.f, 0.3f, 0.2f, 1.f});
    root.AddComponent<TutorialArrow>();
    return &root;
  };
}

}  // namespace lido
