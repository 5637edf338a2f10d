/*
 * Checks how an object's movement and its Animator's parameters become pose weights, first through
 * PoseOf and then through the ShapePoser interface. Each test builds one object in a headless
 * world, changes it by hand and asks the poser with a 1/60 s step, without stepping the world.
 * Walking comes from the change of position between calls, so their order matters.
 */
#include "game/models/character_poser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh.h"
#include "game/engine_names.h"
#include "game/models/procedural_models.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

TEST(CharacterPoser, PosesFollowTheAnimationParametersAndTheMovement) {
  test::HeadlessWorld world;
  GameObject* guest = nullptr;
  Animator* animator = nullptr;
  world.Build([&] {
    guest = &world.Object("guest");
    animator = &guest->AddComponent<Animator>();
  });
  // The parameter names are options; the other test relies on the defaults, stackAmount and chill.
  CharacterPoser poser({.strideSpeed = "speed", .carryCount = "load", .lying = "resting"});
  const float dt = 1.f / 60.f;
  auto pose = poser.PoseOf(*guest, *animator, dt);
  EXPECT_EQ(pose.walk, 0.f);
  EXPECT_EQ(pose.carry, 0.f);
  float widest = 0.f;
  for (int i = 0; i < 40; ++i) {
    guest->transform().localPosition += Vector3{0.05f, 0.f, 0.f};  // 3 m/s
    pose = poser.PoseOf(*guest, *animator, dt);
    // The stride swings, so a single frame may fall near zero; the widest value over the 40 frames
    // shows that it moved.
    widest = std::max(widest, std::abs(pose.walk));
  }
  EXPECT_GT(widest, 0.5f);
  animator->SetInteger("load", 3);
  // The weight is 1 for a load of 3, and is reached in a single call.
  EXPECT_EQ(poser.PoseOf(*guest, *animator, dt).carry, 1.f);
  // Lying down overrides carrying and walking.
  animator->SetBool("resting", true);
  pose = poser.PoseOf(*guest, *animator, dt);
  EXPECT_EQ(pose.lie, 1.f);
  EXPECT_EQ(pose.carry, 0.f);
  EXPECT_EQ(pose.walk, 0.f);
}

// The renderer poses a mesh by the names the poser gives: the club's must be the character
// mesh's shapes, each weighted in its own place.
TEST(CharacterPoser, TheClubsShapesAreTheCharacterMeshsAndWeighedInTheirOrder) {
  test::HeadlessWorld world;
  GameObject* helper = nullptr;
  Animator* animator = nullptr;
  world.Build([&] {
    helper = &world.Object("helper");
    animator = &helper->AddComponent<Animator>();
  });
  CharacterPoser poser;
  ShapePoser& shapes = poser;
  const auto mesh = CharacterMesh(CharacterLook::Helper);
  ASSERT_EQ(shapes.shapeNames().size(), 3u);
  for (const std::string& name : shapes.shapeNames()) EXPECT_GE(mesh->GetBlendShapeIndex(name), 0) << name;
  EXPECT_EQ(shapes.shapeNames()[0], kWalkShape);
  EXPECT_EQ(shapes.shapeNames()[1], kCarryShape);
  EXPECT_EQ(shapes.shapeNames()[2], kLieShape);

  animator->SetInteger("stackAmount", 2);
  // Starting from -5 shows that Update writes all three weights, zeros included.
  std::array<float, 3> weights{-5.f, -5.f, -5.f};
  EXPECT_EQ(shapes.Update(*helper, *animator, 1.f / 60.f, weights), 0.f);  // standing: no bob
  EXPECT_EQ(weights, (std::array<float, 3>{0.f, 1.f, 0.f}));
  animator->SetBool("chill", true);
  // stackAmount is still 2 here, so the carry weight must drop from 1 to 0.
  shapes.Update(*helper, *animator, 1.f / 60.f, weights);
  EXPECT_EQ(weights, (std::array<float, 3>{0.f, 0.f, 1.f}));
}

}  // namespace
}  // namespace lido
