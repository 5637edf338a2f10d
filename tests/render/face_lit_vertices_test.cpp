// The vertex layout the scene is drawn from: every face's provoking corner carries that face's
// normal, without changing what the mesh looks like.
#ifdef LIDO_HAS_DESKTOP
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/mesh.h"
#include "engine/render/face_lit_vertices.h"
#include "game/engine_names.h"
#include "game/models/procedural_models.h"

namespace lido {
namespace {

using L = FaceLitVertices;

Vector3 Read(const float* at) { return {at[0], at[1], at[2]}; }

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

Vector3 UnitNormal(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Cross(b - a, c - a).normalized(); }

// Two triangles on one edge plus one without area; the shape stands the second one up.
std::shared_ptr<Mesh> HingedPair() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "hinged";
  mesh->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {2, 0, 0}};
  mesh->colors = {Color::white(), Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 0.5f}, Color::white()};
  mesh->indices = {0, 1, 2, 2, 1, 3, 0, 2, 4};
  mesh->AddBlendShape("stand", {{}, {}, {}, {0, 1, -1}, {}});
  return mesh;
}

TEST(FaceLitVertices, EveryFaceKeepsItsCornersAndWindingAndItsLastCornerCarriesItsNormal) {
  const std::vector<std::pair<std::string, std::function<std::shared_ptr<Mesh>()>>> meshes = {
      {"hinged", HingedPair},
      {"parasol", ParasolMesh},
      {"player", [] { return CharacterMesh(CharacterLook::Player); }},
      {"lounger", LoungerMesh},
      {"sand", [] { return SandMesh(6.f, 4.f); }},
  };
  for (const auto& [name, make] : meshes) {
    SCOPED_TRACE(name);
    const auto mesh = make();
    const L laid = L::Of(*mesh);
    ASSERT_EQ(laid.indices.size(), mesh->indices.size());
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      const uint32_t* original = &mesh->indices[t];
      const uint32_t* drawn = &laid.indices[t];
      for (int k = 0; k < 3; ++k) ASSERT_LT(drawn[k], laid.vertexCount());

      // The same corners in the same turning order, with their colours and shape offsets.
      int turn = -1;
      for (int r = 0; r < 3; ++r) {
        if (Read(laid.vertex(drawn[0]) + L::kPosition) == mesh->positions[original[r]] &&
            Read(laid.vertex(drawn[1]) + L::kPosition) == mesh->positions[original[(r + 1) % 3]] &&
            Read(laid.vertex(drawn[2]) + L::kPosition) == mesh->positions[original[(r + 2) % 3]]) {
          turn = r;
        }
      }
      ASSERT_GE(turn, 0) << "triangle " << t / 3 << " lost its corners or its winding";
      for (int k = 0; k < 3; ++k) {
        const float* v = laid.vertex(drawn[k]);
        const uint32_t source = original[(turn + k) % 3];
        EXPECT_EQ(v[L::kColor + 3], mesh->colors[source].a);
        for (int s = 0; s < std::min(mesh->blendShapeCount(), L::kMaxShapes); ++s) {
          EXPECT_EQ(Read(v + L::kShapeOffsets + 3 * s), mesh->blendShapes[static_cast<size_t>(s)].deltas[source]);
        }
      }

      // The provoking corner's normal, at rest and with each shape fully on.
      const Vector3 a = mesh->positions[original[0]], b = mesh->positions[original[1]],
                    c = mesh->positions[original[2]];
      const float* last = laid.vertex(drawn[2]);
      const Vector3 rest = Read(last + L::kNormal);
      const bool flat = Vector3::Cross(b - a, c - a).magnitude() < 1e-9f;
      ExpectNear(rest, flat ? Vector3::up() : UnitNormal(a, b, c));
      for (int s = 0; s < std::min(mesh->blendShapeCount(), L::kMaxShapes); ++s) {
        const auto& d = mesh->blendShapes[static_cast<size_t>(s)].deltas;
        const Vector3 sa = a + d[original[0]], sb = b + d[original[1]], sc = c + d[original[2]];
        const bool gone = Vector3::Cross(sb - sa, sc - sa).magnitude() < 1e-9f;
        ExpectNear(rest + Read(last + L::kNormalOffsets + 3 * s), gone ? rest : UnitNormal(sa, sb, sc));
      }
    }
  }
}

TEST(FaceLitVertices, OnlyFacesInOnePlaneUnderEveryShapeShareACorner) {
  // Built of boxes: the two halves of each side share, so there are fewer corners than faces.
  const auto lounger = LoungerMesh();
  EXPECT_LT(L::Of(*lounger).vertexCount(), static_cast<size_t>(lounger->triangleCount()));
  // The hinged pair lies in one plane at rest, not once the shape stands one half up.
  const L hinged = L::Of(*HingedPair());
  EXPECT_NE(hinged.indices[2], hinged.indices[5]);
}

}  // namespace
}  // namespace lido
#endif
