/*
 * Steers the player of a ClubFixture through its joystick and buttons, and reads the outcome from
 * the character's inputs, the body, the facing and the animator. Most tests first run 30 frames so
 * that the body rests on the ground before anything is measured. Hold, Move and Release act as the
 * finger, while jumps go in as button presses. Since movement comes from physics, distances and
 * speeds are compared with tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_manager.h"
#include "tests/support/club_fixture.h"

namespace lido {
namespace {

using test::ClubFixture;

float WalkSpeed(const ClubFixture& club) { return club.anim->GetFloat("walkSpeed"); }

// Drops the height, so that small vertical movement of the body doesn't count as walking.
Vector3 Flat(Vector3 v) { return {v.x, 0.f, v.z}; }

struct DeflectionCase {
  const char* name;
  Vector2 deflection;  // in ring radii
  // The stick's y becomes the world's z, and y stays 0.
  Vector3 inputs;
  float unitsPerSecond;
};

TEST(RigidbodyCharacterTest, DeflectionSetsSpeedFacingAndWalkSpeed) {
  const DeflectionCase cases[] = {
      {"full to the right", {1.f, 0.f}, {1.f, 0.f, 0.f}, 5.f},
      {"half to the right", {0.5f, 0.f}, {0.5f, 0.f, 0.f}, 2.5f},
      {"full up the screen", {0.f, 1.f}, {0.f, 0.f, 1.f}, 5.f},
      {"past the ring, limited to full", {0.f, -3.f}, {0.f, 0.f, -1.f}, 5.f},
  };
  for (const DeflectionCase& c : cases) {
    // A new club for each case, so that no speed or facing carries over.
    ClubFixture club;
    club.world.Step(30);  // settle on the sand
    club.Hold(c.deflection);
    EXPECT_NEAR(club.character->inputs().x, c.inputs.x, 1e-4f) << c.name;
    EXPECT_NEAR(club.character->inputs().z, c.inputs.z, 1e-4f) << c.name;
    // It turns at once to face its way.
    const Vector3 facing = club.player->transform().forward();
    EXPECT_NEAR(Vector3::Angle(facing, c.inputs), 0.f, 0.5f) << c.name;
    // The animator gets the length of the input, not the speed in units: half deflection gives 0.5
    // while the body moves at 0.5 × 5 = 2.5.
    EXPECT_NEAR(WalkSpeed(club), c.inputs.magnitude(), 1e-4f) << c.name;

    const Vector3 start = Flat(club.body->position());
    club.world.StepSeconds(1.f);
    const Vector3 moved = Flat(club.body->position()) - start;
    // The tolerance leaves room for the body not covering exactly one second's worth of ground.
    EXPECT_NEAR(moved.magnitude(), c.unitsPerSecond, 0.15f) << c.name;
    EXPECT_NEAR(Vector3::Angle(moved, c.inputs), 0.f, 1.f) << c.name;
  }
}

TEST(RigidbodyCharacterTest, TouchInsideTheDeadZoneLeavesItStandingAndFacingAsBefore) {
  ClubFixture club;
  club.world.Step(30);
  // Turns it to the left first, away from the forward direction, so that a facing reset by the
  // small touch would be noticed.
  club.Hold({-1.f, 0.f});
  club.Release();
  const Vector3 facing = club.player->transform().forward();
  const Vector3 at = club.body->position();

  // The deflection's length is about 0.07, below the limit even with both axes together.
  club.Hold({0.05f, 0.05f});  // the prefab's dead zone is 0.1 of the ring
  club.world.Step(30);
  EXPECT_EQ(club.character->inputs(), Vector3::zero());
  EXPECT_EQ(WalkSpeed(club), 0.f);
  EXPECT_NEAR(Vector3::Angle(club.player->transform().forward(), facing), 0.f, 0.5f);
  EXPECT_NEAR(Vector3::Distance(Flat(club.body->position()), Flat(at)), 0.f, 0.01f);
}

TEST(RigidbodyCharacterTest, LiftingTheFingerStopsItAndKeepsItsFacing) {
  ClubFixture club;
  club.world.Step(30);
  club.Hold({0.f, 1.f});
  club.world.Step(10);
  GameObject& ring = club.joystick->background->gameObject();
  EXPECT_TRUE(ring.activeSelf());

  club.world.input().PointerUp();
  club.world.Step();  // the release is handled at the start of the frame, before any step
  EXPECT_FALSE(ring.activeSelf());
  EXPECT_EQ(club.character->inputs(), Vector3::zero());
  // Measured after the frame that handles the release, so only movement after the stop counts.
  const Vector3 stoppedAt = club.body->position();
  club.world.Step(20);
  EXPECT_NEAR(Vector3::Distance(Flat(club.body->position()), Flat(stoppedAt)), 0.f, 0.01f);
  EXPECT_NEAR(Vector3::Angle(club.player->transform().forward(), Vector3::forward()), 0.f, 0.5f);
}

TEST(RigidbodyCharacterTest, LevelEndReleasesAHeldJoystickUntilTheFingerDragsAgain) {
  ClubFixture club;
  club.world.Step(30);
  club.Hold({1.f, 0.f});
  GameObject& ring = club.joystick->background->gameObject();
  ASSERT_TRUE(ring.activeSelf());

  // The event is raised directly and the ring and axes are checked before any step, so the
  // joystick has to let go within the call itself.
  GameManager::OnLevelEnd.Invoke();
  EXPECT_FALSE(ring.activeSelf());
  EXPECT_EQ(club.joystick->Horizontal(), 0.f);
  EXPECT_EQ(club.joystick->Vertical(), 0.f);
  club.world.Step();
  const Vector3 stoppedAt = club.body->position();
  club.world.Step(20);  // the finger is still down, but does not move
  EXPECT_NEAR(Vector3::Distance(Flat(club.body->position()), Flat(stoppedAt)), 0.f, 0.01f);
  EXPECT_EQ(WalkSpeed(club), 0.f);

  // A new position is needed to wake the joystick; the finger was never lifted, so there is no new
  // press.
  club.Move({0.7f, 0.f});  // the same finger drags on
  EXPECT_GT(club.joystick->input().magnitude(), 0.f);
}

TEST(RigidbodyCharacterTest, JumpLiftsItOnlyFromTheGround) {
  ClubFixture club;
  club.world.Step(30);
  ASSERT_TRUE(club.character->isGrounded());
  club.world.input().buttonsDown.insert("Jump");
  club.world.Step();
  club.world.input().NextFrame();
  // v = sqrt(2 g h): with a 2-unit jump the body leaves at about 6.26 units per second.
  EXPECT_NEAR(club.body->velocity().y, std::sqrt(2.f * 9.81f * 2.f), 0.3f);
  // Ten frames are about 0.17 seconds, while the rise alone lasts about 0.64, so the body is still
  // going up at the second press.
  club.world.Step(10);
  ASSERT_FALSE(club.character->isGrounded());
  const float vy = club.body->velocity().y;
  club.world.input().buttonsDown.insert("Jump");
  club.world.Step();
  club.world.input().NextFrame();
  club.world.Step(2);
  // A second jump would bring the speed back to about 6.26, above the roughly 4.6 left by now.
  EXPECT_LT(club.body->velocity().y, vy);  // gravity goes on slowing it: no second jump in the air
}

TEST(RigidbodyCharacterTest, AnimationHearsTheTowelsCarried) {
  ClubFixture club;
  // One clean and one dirty towel: the animator must get the sum of both kinds, and it is read
  // after a frame has run.
  club.stack->StackUp({0.f, 1.f, 3.f}, true, 1);
  club.stack->StackUp({0.f, 1.f, 3.f}, false, 1);
  club.world.Step();
  EXPECT_EQ(club.anim->GetInteger("stackAmount"), 2);
}

TEST(RigidbodyCharacterTest, PushBackwardsSetsItOneUnitBack) {
  ClubFixture club;
  club.world.Step(30);
  const Vector3 at = club.body->position();
  club.character->PushBackwards();
  // The body's position is read without a step in between, so the push has to move it at once,
  // along the world's z axis.
  EXPECT_NEAR(club.body->position().z, at.z - 1.f, 1e-4f);
  EXPECT_NEAR(club.body->position().x, at.x, 1e-4f);
}

}  // namespace
}  // namespace lido
