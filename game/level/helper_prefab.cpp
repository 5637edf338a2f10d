/*
 * Builds a helper whose root holds the collider, path agent, towel stack and behaviour, with child
 * objects for its body and its pile. One marker ties the walking together: the destination setter
 * targets its transform and the helper holds the same object, so moving the marker moves the
 * destination.
 */
#include "game/level/helper_prefab.h"

#include <string>

#include "engine/core/animator.h"
#include "engine/core/mesh_renderer.h"
#include "engine/nav/destination_setter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/guests/helper.h"
#include "game/guests/helper_ai_path.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"

namespace lido {
namespace {

GameObject& TowelPiece(const std::string& name, GameObject* parent, std::shared_ptr<Mesh> mesh) {
  GameObject& piece = GameObject::Create(name, parent);
  // The pointer came by value, so moving it leaves the caller's own intact and the mesh stays
  // shared between pieces.
  piece.AddComponent<MeshRenderer>().mesh = std::move(mesh);
  return piece;
}

}  // namespace

Template HelperPrefab(HelperOptions options) {
  // Shared by every helper hired.
  auto staff = CharacterMesh(CharacterLook::Helper);
  auto clean = TowelMesh(false);
  auto dirty = TowelMesh(true);
  return [options, staff, clean, dirty](GameObject* parent) -> GameObject* {
    GameObject& marker = GameObject::Create("HelperTarget", parent);

    GameObject& root = GameObject::Create("Helper", parent);
    root.layer = Layers::Worker;
    auto& body = root.AddComponent<BoxCollider>();
    body.size = {0.6f, 1.6f, 0.6f};
    // Half of 1.6, so the box stands on the origin instead of reaching below it.
    body.center = {0.f, 0.8f, 0.f};
    root.AddComponent<Rigidbody>().isKinematic = true;
    // The staff's look, posed by the renderer from the animator.
    GameObject& look = GameObject::Create("Body", &root);
    look.AddComponent<MeshRenderer>().mesh = staff;
    auto& animator = root.AddComponent<Animator>();

    GameObject& pile = GameObject::Create("Pile", &root);
    // The box ends 0.3 along z, so the pile's origin lies 0.15 beyond it.
    pile.transform().localPosition = {0.f, 1.f, 0.45f};
    auto& stack = root.AddComponent<Stackmanager>();
    // A bit mask, not a layer number: 1 << 10 is 1024, the towel table's layer alone.
    stack.stackUpLayer = LayerMask(1 << Layers::TowelTable);
    stack.mCleanTowel = &TowelPiece("CleanLook", &pile, clean);
    stack.mDirtyTowel = &TowelPiece("DirtyLook", &pile, dirty);
    // Both looks start hidden, so a new helper shows no towel.
    stack.mCleanTowel->SetActive(false);
    stack.mDirtyTowel->SetActive(false);
    // The mesh is captured by copy because the stack keeps this template after the builder has
    // returned.
    stack.cleanTowelTemplate = [clean](GameObject* p) { return &TowelPiece("CleanPiece", p, clean); };
    stack.dirtyTowelTemplate = [dirty](GameObject* p) { return &TowelPiece("DirtyPiece", p, dirty); };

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
