#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_manager.h"
#include "engine/physics/physics.h"
#include "game/engine_names.h"
#include "game/level/layers.h"
#include "game/level/lounger_prefab.h"
#include "game/level/price_tag_prefab.h"
#include "game/club/unlockable_object.h"
#include "game/core/player.h"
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

// A lounger stands at the origin, its foot end towards +z and its parasol's pole beside the
// head end at +x; the character's capsule is 0.8 wide.
bool TouchesTheLounger(const ClubFixture& club) {
  // A little thinner than the capsule, at its waist: a touch is not an overlap.
  return Physics::CheckSphere(club.body->position() + Vector3(0.f, 0.5f, 0.f), 0.35f, LayerMask(1 << Layers::Obstacle),
                              QueryTriggerInteraction::Ignore);
}

struct SlideCase {
  const char* name;
  Vector3 start;
  Vector2 push;  // joystick deflection, 45 degrees to the side it meets
};

TEST(RigidbodyCharacterTest, PushedIntoALoungerAt45DegreesItSlidesAlong) {
  constexpr float kDiagonal = 0.7071f;
  const SlideCase cases[] = {
      {"along the free side towards the foot", {-1.2f, 0.f, 0.f}, {kDiagonal, kDiagonal}},
      {"along the free side towards the head", {-1.2f, 0.f, 0.f}, {kDiagonal, -kDiagonal}},
      {"along the parasol side towards the pole", {2.f, 0.f, 0.6f}, {-kDiagonal, -kDiagonal}},
      {"along the parasol side from behind the pole", {2.f, 0.f, -1.6f}, {-kDiagonal, kDiagonal}},
      {"across the foot end", {0.f, 0.f, 2.f}, {kDiagonal, -kDiagonal}},
      {"across the head end past the pole", {0.f, 0.f, -2.f}, {kDiagonal, kDiagonal}},
  };
  for (const SlideCase& c : cases) {
    ClubFixture club({.playerAt = c.start});
    club.world.Spawn(LoungerPrefab());
    club.world.Step(30);
    club.Hold(c.push);
    // Sliding keeps the speed along the side, 5 x cos 45 = 3.5 units per second, until it
    // passes the end; stopping dead anywhere leaves a window with next to no way made.
    bool metIt = false;
    for (int window = 0; window < 8; ++window) {
      const Vector3 from = Flat(club.body->position());
      club.world.StepSeconds(0.25f);
      metIt = metIt || TouchesTheLounger(club) ||
              Physics::CheckSphere(club.body->position() + Vector3(0.f, 0.5f, 0.f), 0.45f,
                                   LayerMask(1 << Layers::Obstacle), QueryTriggerInteraction::Ignore);
      EXPECT_GT(Vector3::Distance(Flat(club.body->position()), from), 0.25f * 3.f) << c.name << ", window " << window;
      EXPECT_FALSE(TouchesTheLounger(club)) << c.name << ", window " << window;
    }
    EXPECT_TRUE(metIt) << c.name << ": the push never reached the lounger";
  }
}

// Anywhere across the capsule's height, not only at the waist: a character squeezed up on top
// of the frame touches nothing there.
bool InsideTheLounger(const ClubFixture& club) {
  for (float y = 0.4f; y <= 1.41f; y += 0.25f) {
    if (Physics::CheckSphere(club.body->position() + Vector3(0.f, y, 0.f), 0.35f, LayerMask(1 << Layers::Obstacle),
                             QueryTriggerInteraction::Ignore)) {
      return true;
    }
  }
  return false;
}

TEST(RigidbodyCharacterTest, ALoungerBoughtUnderItGlidesItOutOnTheSandNeverWedgedAgainstThePole) {
  // Where the character may stand on the lounger's tag when the last coin is paid: on the
  // frame, in the strip beside the pole, on the pole, at the ends, at the tag's corners.
  const Vector3 standing[] = {
      {0.f, 0.f, 0.f},    {0.f, 0.f, -0.5f},  {0.65f, 0.f, -0.5f}, {0.65f, 0.f, 0.3f}, {1.f, 0.f, -0.5f},
      {1.f, 0.f, -1.1f},  {0.3f, 0.f, 0.8f},  {-0.3f, 0.f, -0.9f}, {-0.9f, 0.f, 0.9f}, {1.1f, 0.f, 0.5f},
  };
  constexpr float kDiagonal = 0.7071f;
  const Vector2 ways[] = {{kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, kDiagonal},
                          {-kDiagonal, -kDiagonal}};
  for (const Vector3& at : standing) {
    for (const Vector2& way : ways) {
      const std::string where = "standing at " + std::to_string(at.x) + ", " + std::to_string(at.z);
      ClubFixture club({.playerAt = at});
      Player& player = club.world.Object("player").AddComponent<Player>();
      player.money = 10;
      PriceTagOptions options;
      options.price = 1;
      options.sells = LoungerPrefab();
      GameObject* lounger = club.world.Spawn(PriceTagPrefab(options))->GetComponent<UnlockableObject>()->unlockedObject.get();
      ASSERT_TRUE(club.world.StepUntil([&] { return lounger->activeSelf(); }, 60)) << where;
      // Out along the shortest way, a step at a time: never lifted on top, never thrown.
      Vector3 last = club.body->position();
      for (int frame = 0; frame < 30; ++frame) {
        club.world.Step();
        const Vector3 now = club.body->position();
        EXPECT_LT(now.y, 0.05f) << where << ", frame " << frame;
        EXPECT_LT(Vector3::Distance(Flat(now), Flat(last)), 0.15f) << where << ", frame " << frame;
        last = now;
      }
      EXPECT_FALSE(InsideTheLounger(club)) << where;
      EXPECT_LT(Vector3::Distance(Flat(club.body->position()), Flat(at)), 1.6f) << where << ": not the shortest way";
      // Out beside it, every diagonal way is open or slides: none is blocked on two sides.
      club.Hold(way);
      const Vector3 from = Flat(club.body->position());
      club.world.StepSeconds(0.5f);
      EXPECT_GT(Vector3::Distance(Flat(club.body->position()), from), 0.5f * 3.f)
          << where << ", walking " << way.x << ", " << way.y;
      EXPECT_FALSE(InsideTheLounger(club)) << where << ", walking " << way.x << ", " << way.y;
    }
  }
}

}  // namespace
}  // namespace lido
