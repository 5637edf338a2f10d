/*
 * Runs ray and sphere queries against three unit boxes in a row on the x axis: a solid step at 2,
 * a trigger volume at 4 and a solid wall at 6, each on a layer of its own. The fixture builds the
 * row before each test, and the tests vary mask, trigger choice, distance and placement. Queries
 * see the places last handed to the physics world, so a moved collider is found at its new place
 * only after a step or a sync.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

class QueryTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  Collider* step = nullptr;
  Collider* wall = nullptr;
  Collider* volume = nullptr;

  void SetUp() override {
    auto& layers = PhysicsWorld::Get(world.engine()).layers();
    layers.SetName(8, "Ground");
    layers.SetName(9, "Walls");
    world.Build([&] {
      step = &Box("step", 8, {2.f, 0.f, 0.f}, false);
      volume = &Box("volume", 0, {4.f, 0.f, 0.f}, true);
      wall = &Box("wall", 9, {6.f, 0.f, 0.f}, false);
    });
  }
  Collider& Box(const char* name, int layer, Vector3 at, bool trigger) {
    GameObject& o = world.Object(name);
    o.layer = layer;
    o.transform().localPosition = at;
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = trigger;
    return box;
  }
};

TEST_F(QueryTest, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::LayerToName(9), "Walls");
  // The unknown name adds no bit and is logged; the other two give 256 + 512 = 768.
  const LayerMask mask = LayerMask::GetMask("Ground", "Walls", "Nowhere");
  EXPECT_EQ(mask.value, (1 << 8) | (1 << 9));
  EXPECT_TRUE(world.log().Contains("no layer is named 'Nowhere'"));
  // Each layer is one bit of the mask, and layer 32 would need a bit past the end of 32, so naming
  // it is refused.
  EXPECT_FALSE(PhysicsWorld::Get(world.engine()).layers().SetName(32, "Beyond"));
}

TEST_F(QueryTest, RayMeetsTheNearestColliderItsMaskAndTriggerChoiceAllow) {
  struct Case {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    Collider* expected;
  };
  // The near faces stand at x = 1.5, 3.5 and 5.5, so the ray of length 1 from the origin ends half
  // a unit short of the first box.
  const Case cases[] = {
      {"everything", LayerMask::Everything(), QueryTriggerInteraction::Collide, 100.f, step},
      {"walls only", LayerMask(1 << 9), QueryTriggerInteraction::Collide, 100.f, wall},
      {"default layer, triggers seen", LayerMask(1 << 0), QueryTriggerInteraction::Collide, 100.f, volume},
      {"default layer, triggers ignored", LayerMask(1 << 0), QueryTriggerInteraction::Ignore, 100.f, nullptr},
      {"too short", LayerMask::Everything(), QueryTriggerInteraction::Collide, 1.f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool any = Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit, c.maxDistance, c.mask, c.triggers);
    Collider* expected = c.expected;
    EXPECT_EQ(any, expected != nullptr);
    if (!any || !expected) continue;
    EXPECT_EQ(hit.collider, expected);
    // For the step this is 2 - 0.5 = 1.5. The ray starts at the origin with a direction of length
    // one, so the hit's x and its distance are the same number.
    const float face = expected->transform().position().x - 0.5f;
    EXPECT_NEAR(hit.point.x, face, 0.02f);
    EXPECT_NEAR(hit.distance, face, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.f, 0.01f);
  }
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersInCreationOrder) {
  // The sphere reaches from x = 2 to 6 and so into the step, which ends at 2.5, and the wall,
  // which begins at 5.5. The volume holds the centre yet comes second: the list follows the order
  // of building in SetUp, not the distance.
  const auto all = Physics::OverlapSphere({4.f, 0.f, 0.f}, 2.f);
  EXPECT_EQ(all, (std::vector<Collider*>{step, volume, wall}));
  const auto solid =
      Physics::OverlapSphere({4.f, 0.f, 0.f}, 2.f, LayerMask::Everything(), QueryTriggerInteraction::Ignore);
  EXPECT_EQ(solid, (std::vector<Collider*>{step, wall}));
  EXPECT_TRUE(Physics::OverlapSphere({4.f, 3.f, 0.f}, 1.f).empty()) << "boxes near, shapes apart";
  // The sphere lies inside the step, on layer 8, so the mask alone decides between these two
  // answers.
  EXPECT_FALSE(Physics::CheckSphere({2.f, 0.f, 0.f}, 0.5f, LayerMask(1 << 9)));
  EXPECT_TRUE(Physics::CheckSphere({2.f, 0.f, 0.f}, 0.5f, LayerMask(1 << 8)));
}

TEST_F(QueryTest, QueriesFollowMovedCollidersAfterAStep) {
  world.Step(1, 0.02f);
  // Writing the transform leaves the physics world's own copy at the old place until a step or
  // SyncTransforms carries it over.
  wall->transform().localPosition = {0.f, 5.f, 0.f};
  EXPECT_FALSE(Physics::CheckSphere({0.f, 5.f, 0.f}, 0.2f)) << "not before the world is told";
  world.Step(1, 0.02f);
  EXPECT_TRUE(Physics::CheckSphere({0.f, 5.f, 0.f}, 0.2f));
  wall->transform().localPosition = {0.f, 9.f, 0.f};
  PhysicsWorld::Get(world.engine()).SyncTransforms();
  EXPECT_TRUE(Physics::CheckSphere({0.f, 9.f, 0.f}, 0.2f));
}

TEST_F(QueryTest, BadSizesAndPositionsAreRefusedWithOneLogLine) {
  BoxCollider* flat = nullptr;
  SphereCollider* lost = nullptr;
  world.Build([&] {
    GameObject& a = world.Object("flat");
    a.transform().localPosition = {0.f, 20.f, 0.f};
    flat = &a.AddComponent<BoxCollider>();
    flat->size = {0.f, -1.f, 2.f};
    GameObject& b = world.Object("lost");
    b.transform().localPosition = {std::nanf(""), 0.f, 0.f};
    lost = &b.AddComponent<SphereCollider>();
  });
  // The bad values stay in place for five steps, so a message written at each step would push the
  // counts past one.
  world.Step(5, 0.02f);
  EXPECT_EQ(world.log().Count("'flat': box size must be positive"), 1);
  EXPECT_EQ(world.log().Count("'lost': its object's position is not a finite number"), 1);
  // The depth of 2 puts the box's end at z = 1, so a sphere of radius 0.1 at z = 0.9 touches it.
  EXPECT_TRUE(Physics::CheckSphere({0.f, 20.f, 0.9f}, 0.1f)) << "the flat box still stands, at its magnitude";
  EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, Vector3::zero(), 10.f));
  EXPECT_FALSE(Physics::CheckSphere({0.f, 0.f, 0.f}, -1.f));
}

}  // namespace
}  // namespace lido
