/*
 * Makes the towel pieces: a folded mesh for clean ones, a crumpled mesh for the rest, and a
 * template that draws them. Both shapes stand on y = 0 and reach exactly the height of the given
 * size, so a piece can be placed by its underside. TowelPiecePrefab builds its mesh once, when it
 * is called, and the pieces it later creates share it.
 */
#include "game/level/towel_piece_prefab.h"

#include <array>
#include <cmath>

#include "engine/core/mesh.h"
#include "engine/core/mesh_renderer.h"
#include "game/engine_names.h"

namespace lido {

namespace {

// These colours go into the mesh's vertices and into the renderer, so a change here reaches both.
const Color kCleanTowel{0.96f, 0.97f, 1.f, 1.f};
const Color kDirtyTowel{0.62f, 0.55f, 0.42f, 1.f};

// A box from corner lo to corner hi, appended to the mesh.
void AddBox(Mesh& mesh, Vector3 lo, Vector3 hi) {
  // Indices count from the vertices already there: the second box of a folded towel starts at 8.
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  // Each bit of i picks the low or high side of one axis. Corner 5, binary 101, takes hi.x, lo.y
  // and hi.z.
  for (int i = 0; i < 8; ++i) {
    mesh.positions.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  }
  // Two triangles for each of the six sides, all wound the same way as seen from outside. A
  // changed entry has to keep that winding.
  static constexpr std::array<uint32_t, 36> kFaces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  for (uint32_t index : kFaces) mesh.indices.push_back(first + index);
}

// Folded: a slab with a low ridge along the fold, the top of the slab at the piece's height.
std::shared_ptr<Mesh> FoldedTowel(Vector3 size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "clean towel";
  const Vector3 half{size.x * 0.5f, 0.f, size.z * 0.5f};
  // The slab takes 80% of the height and the ridge the rest: at 0.1 high the slab ends at 0.08 and
  // the ridge at 0.1.
  const float slab = size.y * 0.8f;
  AddBox(*mesh, {-half.x, 0.f, -half.z}, {half.x, slab, half.z});
  AddBox(*mesh, {-half.x, slab, -half.z * 0.15f}, {half.x, size.y, half.z * 0.15f});
  // One colour for each vertex, so this has to follow the last AddBox.
  mesh->colors.assign(mesh->positions.size(), kCleanTowel);
  mesh->RecalculateNormals();
  return mesh;
}

// Crumpled: an eight-sided heap whose top ring is ragged and whose peak is off centre.
std::shared_ptr<Mesh> CrumpledTowel(Vector3 size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "dirty towel";
  constexpr int kSides = 8;
  static constexpr std::array<float, kSides> kRagged = {0.55f, 0.8f, 0.6f, 0.9f, 0.5f, 0.75f, 0.65f, 0.85f};
  const float rx = size.x * 0.5f;
  const float rz = size.z * 0.5f;
  for (int i = 0; i < kSides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSides;
    mesh->positions.push_back({rx * std::cos(a), 0.f, rz * std::sin(a)});
  }
  for (int i = 0; i < kSides; ++i) {
    // The upper ring is turned by half a step, 22.5 degrees, so its corners stand between the
    // lower ones. It is drawn in to 70% of the radius, and its heights of 0.5 to 0.9 stay below
    // the peak.
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / kSides;
    mesh->positions.push_back({rx * 0.7f * std::cos(a), size.y * kRagged[i], rz * 0.7f * std::sin(a)});
  }
  mesh->positions.push_back({rx * 0.15f, size.y, -rz * 0.1f});  // the peak
  mesh->positions.push_back({0.f, 0.f, 0.f});                   // the bottom's centre
  // Vertices 0 to 7 are the lower ring, 8 to 15 the upper one, 16 the peak and 17 the bottom's
  // centre. The order of the pushes above must match.
  const uint32_t peak = 2 * kSides;
  const uint32_t bottom = peak + 1;
  for (uint32_t i = 0; i < kSides; ++i) {
    // The remainder closes the ring. For i = 7 next is 0, and the triangles are 7-15-0, 0-15-8,
    // 15-16-8 and 7-0-17.
    const uint32_t next = (i + 1) % kSides;
    mesh->indices.insert(mesh->indices.end(), {i, kSides + i, next});
    mesh->indices.insert(mesh->indices.end(), {next, kSides + i, kSides + next});
    mesh->indices.insert(mesh->indices.end(), {kSides + i, peak, kSides + next});
    mesh->indices.insert(mesh->indices.end(), {i, next, bottom});
  }
  mesh->colors.assign(mesh->positions.size(), kDirtyTowel);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> TowelPieceMesh(StackType kind, const TowelPieceLook& look) {
  // Any kind other than cleanTowel gets the crumpled shape.
  return kind == StackType::cleanTowel ? FoldedTowel(look.cleanSize) : CrumpledTowel(look.dirtySize);
}

Template TowelPiecePrefab(StackType kind, const TowelPieceLook& look) {
  // The mesh is shared by every piece of its kind.
  auto mesh = TowelPieceMesh(kind, look);
  // The captured pointer keeps the mesh alive as long as the template exists, even with no piece
  // in the scene. Another call of TowelPiecePrefab makes a mesh of its own.
  return [kind, mesh](GameObject* parent) {
    GameObject& piece = GameObject::Create(kind == StackType::cleanTowel ? "clean towel" : "dirty towel", parent);
    auto& renderer = piece.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = kind == StackType::cleanTowel ? kCleanTowel : kDirtyTowel;
    return &piece;
  };
}

}  // namespace lido
