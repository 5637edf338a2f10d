/*
 * Moves a target once and checks that the camera closes in on target plus offset by a fixed share
 * per frame, without turning.
 */
#include <gtest/gtest.h>

#include "game/avatar/camera_follow.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

TEST(CameraFollowTest, TrailsTheTargetAfterItMovedAndKeepsItsRotation) {
  test::HeadlessWorld world;
  CameraFollow* follow = nullptr;
  GameObject* target = nullptr;
  world.Build([&] {
    target = &world.Object("target");
    GameObject& camera = world.Object("camera");
    camera.transform().SetEulerAngles({40.f, 0.f, 0.f});
    follow = &camera.AddComponent<CameraFollow>();
    follow->target = &target->transform();
    follow->offset = {0.f, 10.f, -8.f};
    follow->lerpTime = 3.f;
  });
  const Quaternion rotation = follow->transform().rotation();
  // The target moves only after Build, so the camera still stands at the origin when the first
  // step runs.
  target->transform().SetPosition({4.f, 0.f, 2.f});
  world.Step();
  // One frame closes dt × lerpTime of the way: 1/60 × 3 = 5 %.
  const Vector3 goal{4.f, 10.f, -6.f};
  // From the origin, 5 % of the goal is (0.2, 0.5, -0.3).
  const Vector3 expected = goal * 0.05f;
  EXPECT_NEAR(Vector3::Distance(follow->transform().position(), expected), 0.f, 1e-4f);
  // The remaining distance shrinks by 0.95 a frame, so nothing measurable is left after 600.
  world.Step(600);
  EXPECT_NEAR(Vector3::Distance(follow->transform().position(), goal), 0.f, 1e-3f);
  EXPECT_EQ(follow->transform().rotation(), rotation);
}

}  // namespace
}  // namespace lido
