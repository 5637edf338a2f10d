#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/avatar/camera_follow.h"
#include "game/club/washing_machine.h"
#include "game/level/club_scene.h"
#include "tests/support/beach_club.h"
#include "tests/support/headless_options.h"
#include "tests/support/headless_world.h"
#include "tools/lido/headless_run.h"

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

TEST(CameraFollowTest, LooksAheadOfTheTargetInsideTheAreaAtOneHeight) {
  CameraFollow follow;
  follow.offset = {0.f, 20.f, -15.f};
  follow.lead = {0.f, 0.f, 3.f};
  follow.minX = -9.f;
  follow.maxX = 9.f;
  follow.minZ = -20.f;
  follow.maxZ = 16.f;
  const struct {
    Vector3 target;
    Vector3 looked;  // the point the camera looks at
  } cases[] = {
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 3.f}},
      {{-18.f, 0.f, 0.f}, {-9.f, 0.f, 3.f}},  // at the side: the view stops at the edge
      {{4.f, 0.f, 28.f}, {4.f, 0.f, 16.f}},   // at the far shore: the club stays in sight
      {{0.f, 0.f, -29.f}, {0.f, 0.f, -20.f}},
      {{2.f, 1.5f, 0.f}, {2.f, 0.f, 3.f}},  // up a step or a jump: the camera stays at its height
  };
  for (const auto& c : cases) {
    const Vector3 goal = follow.Goal(c.target);
    EXPECT_NEAR(Vector3::Distance(goal, c.looked + follow.offset), 0.f, 1e-4f)
        << c.target.x << ", " << c.target.y << ", " << c.target.z;
  }
}

// A lens chosen for the portrait phone: a narrower screen sees the same width, a wider one the
// same area, and the phone itself the lens as it is.
TEST(CameraBrainTest, FitsTheFieldOfViewToTheScreenShape) {
  constexpr float kPhone = 9.f / 16.f;
  auto halfTan = [](float degrees) { return std::tan(degrees * 0.5f * Mathf::Deg2Rad); };
  const float lens = 60.f;
  EXPECT_FLOAT_EQ(CameraBrain::FitFieldOfView(lens, kPhone, kPhone), lens);
  EXPECT_FLOAT_EQ(CameraBrain::FitFieldOfView(lens, 2.f, 0.f), lens);  // no reference: as it is
  const float tall = CameraBrain::FitFieldOfView(lens, 9.f / 20.f, kPhone);
  EXPECT_NEAR(halfTan(tall) * 9.f / 20.f, halfTan(lens) * kPhone, 1e-4f) << "the same width";
  for (float wide : {1.f, 16.f / 9.f, 21.f / 9.f}) {
    const float v = CameraBrain::FitFieldOfView(lens, wide, kPhone);
    EXPECT_LT(v, lens);
    EXPECT_NEAR(halfTan(v) * halfTan(v) * wide, halfTan(lens) * halfTan(lens) * kPhone, 1e-4f) << "the same area";
  }
}

// The real club at the window shapes it is played in: the follow camera keeps one height and
// one field of view while the autoplay player walks all over the club, the character stays on
// the screen and below its middle, and at the start the washing machine is wholly in view.
class ClubCamera : public ::testing::TestWithParam<Vector2> {
 protected:
  ScopedDataFolder folder;
  LogCapture log;
};

bool OnScreen(const Camera& camera, Vector3 world, Vector2 screen, float margin = 0.f) {
  const Vector3 p = camera.WorldToScreenPoint(world);
  return p.z > 0.f && p.x >= margin && p.y >= margin && p.x <= screen.x - margin && p.y <= screen.y - margin;
}

TEST_P(ClubCamera, KeepsItsHeightAndTheClubInView) {
  const Vector2 screen = GetParam();
  Options options = test::BotOptions(4.0, 3);
  options.windowWidth = static_cast<int>(screen.x);
  options.windowHeight = static_cast<int>(screen.y);
  int frame = 0;
  float lowest = 1e9f, highest = -1e9f, narrowest = 1e9f, widest = -1e9f;
  float nearest = 1e9f, farthest = -1e9f;  // the character's depth in front of the camera
  int characterOff = 0, characterAbove = 0, followed = 0;
  bool machineChecked = false;
  HeadlessRun(test::BeachClub(), options).Run(nullptr, [&] {
    Engine& engine = Engine::Current();
    engine.input().screenSize = screen;
    ++frame;
    const Camera* camera = Camera::main();
    const CameraBrain* brain = camera ? camera->GetComponent<CameraBrain>() : nullptr;
    const auto follows = engine.FindObjectsOfType<CameraFollow>();
    if (!brain || follows.empty() || !follows[0]->target) return false;
    // The first frames settle; a guide camera's visit is the tutorial's, not the follow's.
    const bool following = frame > 30 && !brain->IsBlending() && brain->ActiveVirtualCamera() &&
                           &brain->ActiveVirtualCamera()->gameObject() == &follows[0]->gameObject();
    if (frame == 2) {
      const auto machines = engine.FindObjectsOfType<WashingMachine>();
      EXPECT_FALSE(machines.empty());
      for (const WashingMachine* machine : machines) {
        const Vector3 at = machine->transform().position();
        for (float x : {-0.6f, 0.6f}) {
          for (float y : {0.f, 1.2f}) {
            for (float z : {-0.55f, 0.55f})
              EXPECT_TRUE(OnScreen(*camera, at + Vector3{x, y, z}, screen, 12.f)) << "a corner of the machine";
          }
        }
        machineChecked = true;
      }
    }
    if (!following) return false;
    ++followed;
    const Vector3 eye = camera->transform().position();
    lowest = std::min(lowest, eye.y);
    highest = std::max(highest, eye.y);
    narrowest = std::min(narrowest, camera->fieldOfView);
    widest = std::max(widest, camera->fieldOfView);
    const Vector3 feet = follows[0]->target->position();
    const float depth = camera->WorldToScreenPoint(feet).z;
    nearest = std::min(nearest, depth);
    farthest = std::max(farthest, depth);
    if (!OnScreen(*camera, feet, screen, 20.f) || !OnScreen(*camera, feet + Vector3{0.f, 1.7f, 0.f}, screen, 20.f))
      ++characterOff;
    if (camera->WorldToScreenPoint(feet).y > screen.y * 0.5f) ++characterAbove;
    return false;
  });
  EXPECT_TRUE(machineChecked);
  EXPECT_GT(followed, 3000);
  EXPECT_LT(highest - lowest, 0.01f) << "the camera's height";
  EXPECT_LT(widest - narrowest, 0.01f) << "the field of view";
  // The view looks ahead and stops at the club's edges: the character's depth changes, but
  // never as much as its walk across the whole beach would move it.
  EXPECT_LT(farthest - nearest, 14.f);
  EXPECT_EQ(characterOff, 0) << "frames with the character (partly) off the screen";
  // Near the far shore the view stops and the character walks up the screen: rarely.
  EXPECT_LT(characterAbove * 10, followed) << "frames with the character above the middle";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, ClubCamera,
                         ::testing::Values(Vector2{540.f, 960.f}, Vector2{960.f, 540.f}), [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace lido
