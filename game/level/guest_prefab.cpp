/*
 * Builds a guest from a look: a root with collider, body, path agent and client, a child that
 * carries the mesh, and a marker beside the root. The mesh is made once, when the template is
 * requested, and each run of the template builds one guest around it. The client comes last
 * because it is given pointers to the parts made before it.
 */
#include "game/level/guest_prefab.h"

#include <string>

#include "engine/core/animator.h"
#include "engine/core/mesh_renderer.h"
#include "game/models/procedural_models.h"
#include "engine/nav/destination_setter.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "game/guests/client.h"
#include "game/guests/client_ai_movement.h"
#include "game/level/layers.h"

namespace lido {

struct GuestLook GuestLookA() {
  // The other fields keep the struct's defaults: 1.7 tall at speed 2.5.
  return {.model = 0};
}
struct GuestLook GuestLookB() {
  return {.name = "GuestB",
          .skin = {0.55f, 0.38f, 0.26f, 1.f},
          .swimwear = {0.95f, 0.3f, 0.35f, 1.f},
          .height = 1.8f,
          .speed = 2.3f,
          .model = 1};
}
struct GuestLook GuestLookC() {
  return {.name = "GuestC",
          .skin = {0.9f, 0.72f, 0.55f, 1.f},
          .swimwear = {0.2f, 0.75f, 0.45f, 1.f},
          .height = 1.6f,
          .speed = 2.7f,
          .model = 2};
}

Template GuestPrefab(struct GuestLook look) {
  auto mesh = CharacterMesh(GuestLook(look.model));  // shared by the whole pool
  // The look is copied, but its name is a bare pointer: the text must outlive the template, as a
  // literal does.
  return [look, mesh](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create(look.name, parent);
    root.layer = Layers::Guest;
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = look.height;
    // Half the height puts the origin at the feet: a guest 1.8 tall has its centre at 0.9.
    capsule.center = {0.f, look.height * 0.5f, 0.f};
    auto& body = root.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;

    // The model is posed by the renderer from the animator's parameters (walking, lying).
    GameObject& model = GameObject::Create("Model", &root);
    model.AddComponent<MeshRenderer>().mesh = mesh;

    auto& agent = root.AddComponent<ClientAIMovement>();
    agent.maxSpeed = look.speed;
    agent.endReachedDistance = 0.3f;
    auto& setter = root.AddComponent<DestinationSetter>();
    auto& animator = root.AddComponent<Animator>();

    // The marker lives beside the guest, not under it, so that it stays where it is put.
    GameObject& marker = GameObject::Create(std::string(look.name) + " Target", parent);
    auto& client = root.AddComponent<Client>();
    client.destinationSetter = &setter;
    client.clientAIMovement = &agent;
    client.animator = &animator;
    client.targetTransform = &marker;
    // The marker is no child of the root, so this does not deactivate it.
    root.SetActive(false);
    return &root;
  };
}

}  // namespace lido
