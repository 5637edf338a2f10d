/*
 * Checks how a camera maps between world and screen, and how a brain on the same object drives
 * that camera from virtual cameras. The projection test stands alone; the brain tests share one
 * rig, change things such as a priority, an active flag or the avatar's position, step the world
 * and then read the real camera's pose and lens. The reads come after a step because the brain
 * does its work while frames run. The blend checks count frames, so they rely on a default step of
 * a sixtieth of a second and on the brain's default one-second blend.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(CameraTest, ProjectsPointsAndCastsRaysThroughThem) {
  test::HeadlessWorld world;
  // Half as wide as it is tall, so the aspect is 0.5, the centre is (500, 1000) and the top edge
  // is at y = 2000.
  world.input().screenSize = {1000.f, 2000.f};
  Camera* camera = nullptr;
  world.Build([&] {
    GameObject& o = world.Object("Main Camera");
    o.transform().localPosition = {1.f, 2.f, 3.f};
    o.transform().SetEulerAngles({30.f, 45.f, 0.f});
    camera = &o.AddComponent<Camera>();
    camera->fieldOfView = 50.f;
  });
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);

  // Straight ahead lands in the middle; the top of the view at the top edge.
  const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 10.f;
  // The third component is the depth along the camera's forward axis in world units, not a pixel
  // value.
  ExpectNear(camera->WorldToScreenPoint(ahead), {500.f, 1000.f, 10.f}, 1e-2f, "ahead");
  // The field of view is the full vertical angle, so 25 of its 50 degrees lie above the centre: at
  // depth 10 that is 10 * tan(25°), about 4.66 units up.
  const Vector3 top = camera->transform().TransformPoint({0.f, 10.f * std::tan(25.f * Mathf::Deg2Rad), 10.f});
  ExpectNear(camera->WorldToScreenPoint(top), {500.f, 2000.f, 10.f}, 1e-1f, "top");

  for (const Vector2 pixel : {Vector2{0.f, 0.f}, Vector2{250.f, 1800.f}, Vector2{999.f, 3.f}}) {
    const CameraRay ray = camera->ScreenPointToRay(pixel);
    EXPECT_NEAR(ray.direction.magnitude(), 1.f, 1e-5f);
    // Depth is left unchecked here: away from the centre the ray is slanted, so 25 units along it
    // reach less than 25 units deep.
    const Vector3 seen = camera->WorldToScreenPoint(ray.GetPoint(25.f));
    EXPECT_NEAR(seen.x, pixel.x, 0.05f);
    EXPECT_NEAR(seen.y, pixel.y, 0.05f);
    // The ray starts on the near plane, while the requested depth counts from the camera itself.
    // That leaves 7 - nearClipPlane of depth to cover, and dividing by the cosine between ray and
    // forward turns it into a length along the ray.
    ExpectNear(camera->ScreenToWorldPoint({pixel.x, pixel.y, 7.f}),
               ray.origin + ray.direction * ((7.f - camera->nearClipPlane) /
                                             Vector3::Dot(ray.direction, camera->transform().forward())),
               1e-3f, "a point at depth 7 lies on the ray");
  }
}

// A main camera with a brain, a gameplay camera trailing the avatar and a guide camera that
// outranks it while active.
struct Rig {
  test::HeadlessWorld world;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* follow = nullptr;
  VirtualCamera* guide = nullptr;
  Transform* avatar = nullptr;

  Rig() {
    world.Build([&] {
      GameObject& main = world.Object("Main Camera");
      main.tag = "MainCamera";
      camera = &main.AddComponent<Camera>();
      brain = &main.AddComponent<CameraBrain>();
      avatar = &world.Object("Avatar").transform();
      avatar->localPosition = {2.f, 0.f, 4.f};

      GameObject& f = world.Object("FollowCam");
      follow = &f.AddComponent<VirtualCamera>();
      follow->Follow = avatar;
      follow->LookAt = avatar;
      // Added to the avatar's position: (2, 0, 4) puts the camera at (2, 10, -4), looking along
      // (0, -10, 8).
      follow->followOffset = {0.f, 10.f, -8.f};
      follow->lens.FieldOfView = 40.f;

      GameObject& g = world.Object("GuideCam");
      g.transform().localPosition = {20.f, 15.f, 0.f};
      g.transform().SetEulerAngles({60.f, 0.f, 0.f});
      guide = &g.AddComponent<VirtualCamera>();
      guide->Priority = 20;
      guide->lens.FieldOfView = 70.f;
      // Switched off before the build ends, so the follow camera is the only candidate until a
      // test activates the guide.
      g.SetActive(false);
    });
  }
};

TEST(CameraBrainTest, TheFirstLiveCameraCutsAndFollowsItsTargets) {
  Rig r;
  // There is no earlier view to blend from, so a single step must already show the full pose and
  // lens of the follow camera.
  r.world.Step();
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.follow);
  EXPECT_FALSE(r.brain->IsBlending());
  ExpectNear(r.camera->transform().position(), {2.f, 10.f, -4.f}, 1e-4f);
  EXPECT_FLOAT_EQ(r.camera->fieldOfView, 40.f);
  ExpectNear(r.camera->transform().forward(), (Vector3{0.f, -10.f, 8.f}).normalized(), 1e-4f, "looks at the avatar");

  // One step has to cover the whole move of 3 units in x: the rig's follow has no lag.
  r.avatar->localPosition = {5.f, 0.f, 4.f};
  r.world.Step();
  ExpectNear(r.camera->transform().position(), {5.f, 10.f, -4.f}, 1e-4f);
}

TEST(CameraBrainTest, AHigherPriorityCameraTakesOverWithAnEasedBlend) {
  Rig r;
  r.world.Step();
  const Vector3 start = r.camera->transform().position();
  const Vector3 end{20.f, 15.f, 0.f};

  r.guide->gameObject().SetActive(true);
  r.world.Step(15);  // a quarter of the one-second blend
  // The guide counts as active from the start of the blend, not from its end.
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.guide);
  EXPECT_TRUE(r.brain->IsBlending());
  const float eased = 0.15625f;  // 3t² − 2t³ at t = 1/4
  // In x this is 2 + 18 * 0.15625 = 4.8125. The field of view below uses the same weight and
  // reaches 44.6875.
  ExpectNear(r.camera->transform().position(), Vector3::Lerp(start, end, eased), 1e-3f, "a quarter through");
  EXPECT_NEAR(r.camera->fieldOfView, 40.f + 30.f * eased, 1e-3f);

  // 15 + 45 = 60 frames, counting the one in which the guide took over.
  r.world.Step(45);
  EXPECT_FALSE(r.brain->IsBlending()) << "done after exactly one second";
  ExpectNear(r.camera->transform().position(), end, 1e-4f);
  EXPECT_LT(Quaternion::Angle(r.camera->transform().rotation(), Quaternion::Euler(60.f, 0.f, 0.f)), 0.01f);
  EXPECT_FLOAT_EQ(r.camera->fieldOfView, 70.f);

  // The guide leaves: the view travels back to the avatar's camera.
  r.guide->gameObject().SetActive(false);
  r.world.Step();
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.follow);
  EXPECT_TRUE(r.brain->IsBlending());
  // One step of the way back has already run, so this second ends just past the blend.
  r.world.StepSeconds(1.f);
  ExpectNear(r.camera->transform().position(), start, 1e-4f);
  EXPECT_FLOAT_EQ(r.camera->fieldOfView, 40.f);
}

TEST(CameraBrainTest, AmongEqualPrioritiesTheNewestWinsAndCutsAreImmediate) {
  Rig r;
  r.brain->defaultBlend.style = CameraBlendDefinition::Style::Cut;
  r.guide->Priority = r.follow->Priority;
  r.world.Step();
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.follow);
  r.guide->gameObject().SetActive(true);
  r.world.Step();
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.guide);
  EXPECT_FALSE(r.brain->IsBlending());
  ExpectNear(r.camera->transform().position(), {20.f, 15.f, 0.f}, 1e-4f);

  // Switched off and on again, the follow camera is now the newest.
  r.follow->SetEnabled(false);
  // No frame runs between the two calls, yet the order of enabling must still change.
  r.follow->SetEnabled(true);
  r.world.Step();
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.follow);

  // With no candidate left, the camera stays where it was.
  r.follow->SetEnabled(false);
  r.guide->gameObject().SetActive(false);
  const Vector3 last = r.camera->transform().position();
  r.world.Step();
  EXPECT_EQ(r.brain->ActiveVirtualCamera(), nullptr);
  ExpectNear(r.camera->transform().position(), last, 1e-6f);
}

}  // namespace
}  // namespace lido
