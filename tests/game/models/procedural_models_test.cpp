/*
 * Builds the club's generated meshes and checks their geometry: validity, colours, footing, and
 * what their blend shapes do to the vertices. Models() is the table the first test walks through;
 * the others call the mesh builders directly and compare plain against deformed, or one variant
 * against another. Blend weights go from 0 to 100, given in shape order, and Deformed returns new
 * positions while the mesh keeps its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/engine_names.h"
#include "game/models/procedural_models.h"

namespace lido {
namespace {

// Holds the builder rather than the mesh, so that each model is made inside the test, under its
// own trace and the log capture.
struct ModelCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  bool standsOnGround = true;  // the machine's door and drum are centred on their hinge and axle
};

const std::vector<ModelCase>& Models() {
  // Built once, on the first call. A new model is covered by the first test only when it has a row
  // here.
  static const std::vector<ModelCase> models = {
      {"sand", [] { return SandMesh(20.f, 10.f); }},
      {"sea", [] { return SeaMesh(20.f, 10.f); }},
      {"path", [] { return PathMesh(10.f, 1.5f); }},
      {"promenade", [] { return PromenadeMesh(20.f, 4.f); }},
      {"player", [] { return CharacterMesh(CharacterLook::Player); }},
      {"guest0", [] { return CharacterMesh(GuestLook(0)); }},
      {"guest1", [] { return CharacterMesh(GuestLook(1)); }},
      {"guest2", [] { return CharacterMesh(GuestLook(2)); }},
      {"helper", [] { return CharacterMesh(CharacterLook::Helper); }},
      {"lounger", [] { return LoungerMesh(); }},
      {"parasol", [] { return ParasolMesh(); }},
      {"towel clean", [] { return TowelMesh(false); }},
      {"towel dirty", [] { return TowelMesh(true); }},
      {"laid clean", [] { return LaidTowelMesh(false); }},
      {"laid dirty", [] { return LaidTowelMesh(true); }},
      {"table", [] { return TowelTableMesh(6); }},
      {"machine", [] { return WashingMachineMesh(); }},
      {"door", [] { return WashingMachineDoorMesh(); }, false},
      {"drum", [] { return WashingMachineDrumMesh(); }, false},
      {"money", [] { return MoneyMesh(); }},
      {"price tag", [] { return PriceTagMesh(); }},
      {"stand", [] { return UpgradeStandMesh(); }},
      {"zone", [] { return ZoneBoundaryMesh(10.f, 6.f); }},
      {"arrow", [] { return TutorialArrowMesh(); }},
  };
  return models;
}

TEST(ProceduralModels, EveryModelIsValidColouredAndStandsOnTheGround) {
  // Must exist before the first mesh is made, since the error count at the end covers both making
  // and validating.
  LogCapture log;
  for (const ModelCase& c : Models()) {
    SCOPED_TRACE(c.name);
    const auto mesh = c.make();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->Validate());
    EXPECT_GT(mesh->triangleCount(), 0);
    EXPECT_EQ(mesh->colors.size(), mesh->positions.size());
    EXPECT_FALSE(mesh->name.empty());
    // Everything stands on the ground or lies just under it (the sea).
    if (c.standsOnGround) {
      EXPECT_GE(mesh->bounds().min().y, -0.2f);
    }
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(ProceduralModels, CharactersOfferThePoseShapesAndLooksDiffer) {
  for (CharacterLook look : {CharacterLook::Player, CharacterLook::GuestSwimsuit, CharacterLook::GuestSunhat,
                             CharacterLook::GuestShirt, CharacterLook::Helper}) {
    const auto mesh = CharacterMesh(look);
    for (const char* shape : {"walk", "carry", "lie"}) EXPECT_GE(mesh->GetBlendShapeIndex(shape), 0) << shape;
    // Lying turns the 1.7 m figure flat: at full weight it is far lower than it is long.
    const auto lying = mesh->Deformed({0.f, 0.f, 100.f});
    // The figure's height when lying is its highest vertex above the ground plane, y = 0.
    float top = 0.f;
    for (const Vector3& p : lying) top = std::max(top, p.y);
    EXPECT_LT(top, 0.6f);
    EXPECT_GT(mesh->bounds().size().y, 1.5f);
  }
  EXPECT_NE(CharacterMesh(GuestLook(0))->colors, CharacterMesh(GuestLook(1))->colors);
  EXPECT_NE(CharacterMesh(GuestLook(1))->colors, CharacterMesh(GuestLook(2))->colors);
  // Guest numbers wrap round in threes, below zero too: -1 gives look 2, where the plain C++
  // remainder -1 % 3 would be -1.
  EXPECT_EQ(GuestLook(3), GuestLook(0));
  EXPECT_EQ(GuestLook(-1), GuestLook(2));
}

TEST(ProceduralModels, ParasolFoldsAtFullWeightAndStandsOpenAtZero) {
  const auto mesh = ParasolMesh();
  ASSERT_EQ(mesh->blendShapeCount(), 1);
  // Largest horizontal distance of a vertex from the y axis; height plays no part, so a tall
  // folded parasol still counts as narrow.
  auto spread = [](const std::vector<Vector3>& points) {
    float widest = 0.f;
    for (const Vector3& p : points) widest = std::max(widest, std::hypot(p.x, p.z));
    return widest;
  };
  EXPECT_GT(spread(mesh->Deformed({0.f})), 1.f);
  EXPECT_LT(spread(mesh->Deformed({100.f})), 0.25f);
}

TEST(ProceduralModels, DirtyTowelsDifferInShapeNotOnlyColour) {
  // Both builders share one signature, which lets the braced list hold them as function pointers.
  for (auto make : {TowelMesh, LaidTowelMesh}) {
    const auto clean = make(false), dirty = make(true);
    EXPECT_NE(clean->vertexCount(), dirty->vertexCount());
    EXPECT_NE(clean->bounds().size(), dirty->bounds().size());
  }
}

TEST(ProceduralModels, DrumWobbleMovesTheDrum) {
  const auto mesh = WashingMachineDrumMesh();
  // Index 0 matters because the single weight passed to Deformed goes to the first shape.
  ASSERT_EQ(mesh->GetBlendShapeIndex("wobble"), 0);
  const auto moved = mesh->Deformed({100.f});
  float most = 0.f;
  for (size_t i = 0; i < moved.size(); ++i) most = std::max(most, (moved[i] - mesh->positions[i]).magnitude());
  EXPECT_GT(most, 0.03f);
}

}  // namespace
}  // namespace lido
