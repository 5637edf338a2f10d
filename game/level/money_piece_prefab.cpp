#include "game/level/money_piece_prefab.h"

#include <memory>

#include "engine/core/mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/level/layers.h"

namespace lido {

namespace {

const Color kNote{0.36f, 0.72f, 0.35f, 1.f};
const Color kBand{0.95f, 0.85f, 0.3f, 1.f};

// A flat bundle with a paper band around its middle.
std::shared_ptr<Mesh> BundleMesh(float size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "money bundle";
  const auto box = [&](Vector3 lo, Vector3 hi, Color color) {
    const auto first = static_cast<uint32_t>(mesh->positions.size());
    for (int i = 0; i < 8; ++i) {
      mesh->positions.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
      mesh->colors.push_back(color);
    }
    for (uint32_t index : {0u, 2u, 1u, 1u, 2u, 3u, 4u, 5u, 6u, 5u, 7u, 6u, 0u, 1u, 4u, 1u, 5u, 4u,
                           2u, 6u, 3u, 3u, 6u, 7u, 0u, 4u, 2u, 2u, 4u, 6u, 1u, 3u, 5u, 3u, 7u, 5u}) {
      mesh->indices.push_back(first + index);
    }
  };
  const float w = size * 0.5f;
  const float d = size * 0.25f;
  const float h = size * 0.2f;
  box({-w, 0.f, -d}, {w, h, d}, kNote);
  box({-w * 0.2f, -0.01f, -d - 0.01f}, {w * 0.2f, h + 0.01f, d + 0.01f}, kBand);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace

Template MoneyPiecePrefab(float size) {
  auto mesh = BundleMesh(size);
  return [mesh, size](GameObject* parent) {
    GameObject& piece = GameObject::Create("money piece", parent);
    piece.layer = Layers::Money;
    piece.AddComponent<MeshRenderer>().mesh = mesh;
    auto& body = piece.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& volume = piece.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {size, size * 0.4f, size * 0.5f};
    volume.center = {0.f, size * 0.1f, 0.f};
    return &piece;
  };
}

}  // namespace lido
