/*
 * Makes a money piece from two objects: a root with the body and trigger, and a child that carries
 * the mesh.
 */
#include "game/level/money_piece_prefab.h"

#include <memory>

#include "engine/core/mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "game/club/money_piece.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"

namespace lido {

namespace {

// The modelled bundle is 0.3 m long; other sizes scale it.
constexpr float kModelLength = 0.3f;

}  // namespace

Template MoneyPiecePrefab(float size) {
  auto mesh = MoneyMesh();
  return [mesh, size](GameObject* parent) {
    GameObject& piece = GameObject::Create("money piece", parent);
    piece.layer = Layers::Money;
    GameObject& look = GameObject::Create("bundle", &piece);
    // Only the child is scaled, 0.6 giving a factor of 2, because the root's box below already
    // uses size directly and would otherwise grow twice.
    const float scale = size / kModelLength;
    look.transform().localScale = {scale, scale, scale};
    look.AddComponent<MeshRenderer>().mesh = mesh;
    auto& body = piece.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& volume = piece.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {size, size * 0.4f, size * 0.5f};
    // At size 0.3 the box is 0.12 high and centred at 0.03, so it spans -0.03 to 0.09.
    volume.center = {0.f, size * 0.1f, 0.f};
    piece.AddComponent<MoneyPiece>();
    return &piece;
  };
}

}  // namespace lido
