/*
 * Drives a dynamic capsule and a kinematic body through a headless world in steps of 0.02 s and
 * checks where they end up. A test builds its scene first, then asks the body for moves, speeds or
 * teleports and runs the steps that carry them out. Places are read from the object's transform as
 * well as from the body, so the copying between the two is covered in both directions.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

constexpr float kStep = 0.02f;

// Walks its rigid body with MovePosition every physics step, as the player's character does.
struct Walker : Behaviour {
  Vector3 direction;
  float speed = 5.f;
  Rigidbody* body = nullptr;
  // Needs the Rigidbody on the same object; Character adds it ahead of the Walker, so it is there
  // to be found.
  void Awake() override { body = GetComponent<Rigidbody>(); }
  // Asks for the place one step ahead: 5 units/s for 0.02 s is 0.1 units along a direction of
  // length one. A zero direction asks for the place the body already has, which is how a test
  // stops it.
  void FixedUpdate() override { body->MovePosition(body->position() + direction * speed * Time::fixedDeltaTime()); }
};

class RigidbodyTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  Walker* walker = nullptr;
  Rigidbody* body = nullptr;

  static void Box(test::HeadlessWorld& w, const char* name, Vector3 at, Vector3 size) {
    GameObject& o = w.Object(name);
    o.transform().localPosition = at;
    o.AddComponent<BoxCollider>().size = size;
  }
  // The player's character: a dynamic capsule standing on its feet at y = 0.
  void Character(Vector3 feet) {
    GameObject& o = world.Object("player");
    o.transform().localPosition = feet;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    // A height of 2 around a centre at y = 1 puts the capsule's lowest point at the object's
    // origin. Feet relies on this when it returns the transform's position.
    capsule.center = {0.f, 1.f, 0.f};
    capsule.radius = 0.5f;
    capsule.height = 2.f;
    body = &o.AddComponent<Rigidbody>();
    // A dynamic capsule on its round end would otherwise be free to tip over, and the feet would
    // leave the origin.
    body->constraints = RigidbodyConstraints::FreezeRotation;
    walker = &o.AddComponent<Walker>();
  }
  // The slab is 1 thick around y = -0.5, so its top lies at y = 0.
  void Ground() { Box(world, "ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(1, kStep);
  }
  Vector3 Feet() { return body->transform().position(); }
};

TEST_F(RigidbodyTest, CapsuleStandsOnTheGroundWhereTheFeetCheckFindsIt) {
  world.Build([&] {
    Ground();
    Character({0.f, 0.5f, 0.f});  // dropped from half a unit
  });
  Steps(100);
  EXPECT_NEAR(Feet().y, 0.f, 0.05f);
  EXPECT_NEAR(body->velocity().y, 0.f, 0.05f);
  EXPECT_TRUE(Physics::CheckSphere(Feet(), 0.2f, LayerMask::Everything(), QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(Physics::CheckSphere(Feet() + Vector3{0.f, 3.f, 0.f}, 0.2f));
}

TEST_F(RigidbodyTest, MoveStopsAtAWallAndSlidesAlongIt) {
  world.Build([&] {
    Ground();
    Box(world, "wall", {3.f, 1.f, 0.f}, {1.f, 2.f, 40.f});  // its face at x = 2.5
    Character({0.f, 0.f, 0.f});
  });
  walker->direction = Vector3{1.f, 0.f, 1.f}.normalized();
  Steps(100);  // 2 s at 5 units/s: 7 units along each axis without the wall
  const Vector3 at = Feet();
  // The capsule's axis stops one radius short of the face: 2.5 - 0.5 = 2.
  EXPECT_NEAR(at.x, 2.f, 0.1f) << "stopped by the wall's face";
  EXPECT_GT(at.z, 6.f) << "slid along the wall at close to the free speed";
  EXPECT_NEAR(at.y, 0.f, 0.05f);
  walker->direction = Vector3::zero();
  Steps(10);
  EXPECT_LT((Feet() - at).magnitude(), 0.05f) << "no drift once the moves stop";
}

TEST_F(RigidbodyTest, MoveReachesItsPointInOneStepAndMovesOfOneStepAddUp) {
  world.Build([&] {
    Ground();
    Character({0.f, 0.f, 0.f});
  });
  Steps(5);
  const Vector3 start = Feet();
  // Both moves are counted from the same start and asked for before a single step. They must add
  // up to (1, 0, 0.5); if the second replaced the first, x would not change.
  body->MovePosition(start + Vector3{1.f, 0.f, 0.f});
  body->MovePosition(start + Vector3{0.f, 0.f, 0.5f});
  Steps(1);
  EXPECT_NEAR(Feet().x, start.x + 1.f, 0.01f);
  EXPECT_NEAR(Feet().z, start.z + 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, VelocityChangeJumpsAndGravityBringsItBack) {
  world.Build([&] {
    Ground();
    Character({0.f, 0.f, 0.f});
  });
  Steps(5);
  const float jumpHeight = 2.f;
  // A launch speed of sqrt(2 * g * h) reaches height h. Gravity's y is negative, so the factor -2
  // keeps the root's argument positive; at -9.81 a jump of 2 units needs about 6.26 units/s.
  body->AddForce({0.f, std::sqrt(jumpHeight * -2.f * Physics::gravity().y), 0.f}, ForceMode::VelocityChange);
  float highest = 0.f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    highest = std::max(highest, Feet().y);
  }
  EXPECT_NEAR(highest, jumpHeight, 0.15f);
  EXPECT_NEAR(Feet().y, 0.f, 0.05f);
}

TEST_F(RigidbodyTest, SleepStopsAndATeleportIsFollowed) {
  world.Build([&] {
    Ground();
    Character({0.f, 0.f, 0.f});
  });
  Steps(5);
  body->SetVelocity({3.f, 0.f, 0.f});
  // Sleep has to drop the speed just set: 3 units/s over the next five steps would carry the body
  // 0.3 along x, far more than the 0.01 allowed below.
  body->Sleep();
  // The character's own back step: asleep, then one unit back without a physics move.
  body->SetPosition(body->position() + Vector3{0.f, 0.f, -1.f});
  Steps(5);
  EXPECT_NEAR(Feet().x, 0.f, 0.01f);
  EXPECT_NEAR(Feet().z, -1.f, 0.01f);
  body->transform().SetPosition({4.f, 0.f, 4.f});  // the game places the object itself
  Steps(1);
  EXPECT_NEAR(body->position().x, 4.f, 0.01f);
  EXPECT_NEAR(body->position().z, 4.f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyGoesWhereItIsMovedThroughWalls) {
  Rigidbody* guest = nullptr;
  world.Build([&] {
    Box(world, "wall", {1.f, 0.f, 0.f}, {0.5f, 2.f, 2.f});
    GameObject& o = world.Object("guest");
    o.AddComponent<CapsuleCollider>();
    guest = &o.AddComponent<Rigidbody>();
    guest->isKinematic = true;
  });
  // The wall fills x = 0.75 to 1.25, right across the way from 0 to 2. A kinematic body is not
  // stopped by it and lands exactly on the point asked for.
  guest->MovePosition({2.f, 0.f, 0.f});
  EXPECT_EQ(guest->transform().position().x, 0.f) << "not before the step";
  Steps(1);
  EXPECT_EQ(guest->transform().position().x, 2.f);
}

}  // namespace
}  // namespace lido
