#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "game/avatar/stair_climb.h"
#include "game/level/layers.h"
#include "tests/support/club_fixture.h"

namespace lido {
namespace {

// The character stands still on the sand; an obstacle on the ground layer lies in front of it,
// turned about the vertical axis so that it meets the character straight on or at an angle.
struct ObstacleCase {
  const char* name;
  float height;
  float yawDegrees;  // where the obstacle lies around the character: 0 ahead, 56 to the right
  bool lifts;
};

float RiseAfter(const ObstacleCase& c, int physicsSteps) {
  test::ClubFixture club;
  club.world.Step(30);
  const float y0 = club.body->position().y;
  GameObject& obstacle = club.world.Object(c.name);
  obstacle.layer = Layers::Ground;
  const Quaternion turn = Quaternion::Euler({0.f, c.yawDegrees, 0.f});
  obstacle.transform().localRotation = turn;
  // Its near face 0.5 units out, beyond the capsule (radius 0.4), within the 0.6-unit rays.
  obstacle.transform().localPosition = turn * Vector3(0.f, c.height * 0.5f, 0.5f + 0.5f);
  obstacle.AddComponent<BoxCollider>().size = {0.6f, c.height, 1.f};
  club.world.Step(physicsSteps, 0.02f);
  return club.body->position().y - y0;
}

TEST(StairClimbTest, LowStepsLiftTheCharacterAndWallsDoNot) {
  const ObstacleCase cases[] = {
      {"a low step ahead", 0.2f, 0.f, true},
      {"a low step met at the side ray's angle", 0.2f, 56.3f, true},
      {"a wall ahead", 1.5f, 0.f, false},
      {"a step too low for the lower ray", 0.03f, 0.f, false},
  };
  for (const ObstacleCase& c : cases) {
    // 0.3 units per second, so about 0.006 per physics step.
    const float rise = RiseAfter(c, 10);
    if (c.lifts) {
      EXPECT_NEAR(rise, 10 * 0.3f * 0.02f, 0.02f) << c.name;
    } else {
      EXPECT_NEAR(rise, 0.f, 0.005f) << c.name;
    }
  }
}

TEST(StairClimbTest, LiftEndsOnceTheLowerRayClearsTheStep) {
  // The lower ray starts 0.05 above the feet: after rising 0.15 it passes over a 0.2 step.
  const float rise = RiseAfter({"a low step ahead", 0.2f, 0.f, true}, 100);
  EXPECT_NEAR(rise, 0.15f, 0.02f);
}

}  // namespace
}  // namespace lido
