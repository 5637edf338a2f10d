#include "game/level/helper_prefab.h"

#include <string>

#include "engine/core/animator.h"
#include "engine/core/mesh_renderer.h"
#include "engine/nav/destination_setter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/avatar/stackmanager.h"
#include "game/guests/helper.h"
#include "game/guests/helper_ai_path.h"
#include "game/level/club_box_mesh.h"
#include "game/level/layers.h"

namespace lido {
namespace {

constexpr Color kCleanColor{1.f, 1.f, 1.f, 1.f};
constexpr Color kDirtyColor{0.6f, 0.55f, 0.4f, 1.f};

GameObject& TowelPiece(const std::string& name, GameObject* parent, Color color) {
  GameObject& piece = GameObject::Create(name, parent);
  piece.AddComponent<MeshRenderer>().mesh = ClubBoxMesh({0.5f, 0.08f, 0.4f}, color);
  return piece;
}

}  // namespace

Template HelperPrefab(HelperOptions options) {
  return [options](GameObject* parent) -> GameObject* {
    GameObject& marker = GameObject::Create("HelperTarget", parent);

    GameObject& root = GameObject::Create("Helper", parent);
    root.layer = Layers::Worker;
    auto& body = root.AddComponent<BoxCollider>();
    body.size = {0.6f, 1.6f, 0.6f};
    body.center = {0.f, 0.8f, 0.f};
    root.AddComponent<Rigidbody>().isKinematic = true;
    // No modelled helper yet: a body in the staff's colour.
    GameObject& look = GameObject::Create("Body", &root);
    look.transform().localPosition = {0.f, 0.8f, 0.f};
    look.AddComponent<MeshRenderer>().mesh = ClubBoxMesh({0.55f, 1.6f, 0.4f}, Color{0.2f, 0.55f, 0.9f, 1.f});
    auto& animator = root.AddComponent<Animator>();

    GameObject& pile = GameObject::Create("Pile", &root);
    pile.transform().localPosition = {0.f, 1.f, 0.45f};
    auto& stack = root.AddComponent<Stackmanager>();
    stack.stackUpLayer = LayerMask(1 << Layers::TowelTable);
    stack.mCleanTowel = &TowelPiece("CleanLook", &pile, kCleanColor);
    stack.mDirtyTowel = &TowelPiece("DirtyLook", &pile, kDirtyColor);
    stack.mCleanTowel->SetActive(false);
    stack.mDirtyTowel->SetActive(false);
    stack.cleanTowelTemplate = [](GameObject* p) { return &TowelPiece("CleanPiece", p, kCleanColor); };
    stack.dirtyTowelTemplate = [](GameObject* p) { return &TowelPiece("DirtyPiece", p, kDirtyColor); };

    auto& helper = root.AddComponent<Helper>();
    auto& agent = root.AddComponent<HelperAIPath>();
    agent.maxSpeed = options.maxSpeed;
    agent.rotationSpeed = options.rotationSpeed;
    agent.endReachedDistance = options.endReachedDistance;
    root.AddComponent<DestinationSetter>().target = &marker.transform();
    helper.animator = &animator;
    helper.target = &marker;
    helper.aIPath = &agent;
    return &root;
  };
}

}  // namespace lido
