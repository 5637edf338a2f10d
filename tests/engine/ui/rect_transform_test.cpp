/*
 * Checks the conversions between screen pixels and an element's own coordinates, in both
 * directions, on overlay and world-space canvases. The tests place elements by anchors, offset,
 * size and sometimes pivot, then compare the results with positions worked out by hand. Local
 * points are measured from the element's pivot in canvas units, so canvas scale, rotation and the
 * camera all have to be undone on the way back from the screen. When no such way back exists, the
 * conversion must return false.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "game/engine_names.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace lido {
namespace {

// One tolerance for pixels, canvas units and world units alike.
constexpr float kTol = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// A 200 × 100 badge pinned 20 units in from the right and 40 down from the top of the overlay.
struct ScalingCase {
  const char* name;
  Vector2 window;
  float match;
  float scale;  // expected screen pixels per canvas unit
};

TEST(RectTransformTest, ScreenPointsMapToLocalPointsUnderCanvasScaling) {
  // With match 0 the scale follows the width, 540 / 1080 = 0.5; with match 1 it follows the
  // height, 1200 / 1920 = 0.625.
  const ScalingCase cases[] = {
      {"reference window", {1080.f, 1920.f}, 0.f, 1.f},
      {"half-width window, matched by width", {540.f, 1200.f}, 0.f, 0.5f},
      {"short window, matched by height", {1080.f, 1200.f}, 1.f, 0.625f},
  };
  for (const ScalingCase& c : cases) {
    test::HeadlessWorld world;
    world.input().screenSize = c.window;
    Canvas* canvas = nullptr;
    RectTransform* badge = nullptr;
    world.Build([&] {
      canvas = &test::OverlayCanvas(world);
      canvas->matchWidthOrHeight = c.match;
      GameObject& o = world.Object("Badge", &canvas->gameObject());
      o.AddComponent<Image>();
      badge = &test::Place(o, {1.f, 1.f}, {1.f, 1.f}, {-20.f, -40.f}, {200.f, 100.f}, {1.f, 1.f});
    });
    ASSERT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.name;
    // The canvas keeps its reference length on the matched side and stretches on the other: 540 by
    // 1200 at 0.5 gives 1080 by 2400 units.
    ExpectNear(canvas->size(), c.window / c.scale, c.name);

    // The badge's top-right corner (its pivot) on the screen.
    const Vector2 corner{c.window.x - 20.f * c.scale, c.window.y - 40.f * c.scale};
    // The empty point is the local origin, which is the pivot. At half scale the 20 and 40 unit
    // insets become 10 and 20 pixels, so the corner is at {530, 1180}.
    ExpectNear(badge->LocalToScreen({}), corner, c.name);

    Vector2 local;
    ASSERT_TRUE(badge->ScreenPointToLocalPoint(corner - Vector2{100.f, 50.f} * c.scale, local)) << c.name;
    ExpectNear(local, {-100.f, -50.f}, c.name);  // the badge's centre, from its pivot

    Vector3 corners[4];
    badge->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. On an overlay, world positions are
    // screen pixels, so they can be compared directly.
    ExpectNear({corners[0].x, corners[0].y}, corner - Vector2{200.f, 100.f} * c.scale, c.name);
    ExpectNear({corners[2].x, corners[2].y}, corner, c.name);

    EXPECT_TRUE(badge->ContainsScreenPoint(corner - Vector2{1.f, 1.f})) << c.name;
    // Only x leaves the badge here, by one pixel past its right edge.
    EXPECT_FALSE(badge->ContainsScreenPoint(corner + Vector2{1.f, 0.f})) << c.name;
  }
}

TEST(RectTransformTest, StretchedAnchorsFollowTheParent) {
  test::HeadlessWorld world;
  world.input().screenSize = {540.f, 960.f};
  RectTransform* bar = nullptr;
  world.Build([&] {
    Canvas& canvas = test::OverlayCanvas(world);
    // The bottom fifth of the screen, less a 10-unit margin on each side.
    bar = &test::Place(world.Object("Bar", &canvas.gameObject()), {0.f, 0.f}, {1.f, 0.2f}, {}, {-20.f, -20.f});
  });
  const Rect r = bar->rect();
  // The anchors span the full width and a fifth of the height, and the negative size takes 20
  // units from each: 1060 by 364.
  EXPECT_NEAR(r.width, 1080.f - 20.f, kTol);
  EXPECT_NEAR(r.height, 1920.f * 0.2f - 20.f, kTol);
  ExpectNear(bar->LocalToScreen(r.min()), {5.f, 5.f}, "lower-left, in pixels at half scale");
}

TEST(RectTransformTest, TurnedAndScaledElementsRoundTrip) {
  test::HeadlessWorld world;
  RectTransform* knob = nullptr;
  world.Build([&] {
    Canvas& canvas = test::OverlayCanvas(world);
    GameObject& panel = world.Object("Panel", &canvas.gameObject());
    test::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.f, 0.f}, {400.f, 400.f});
    // Set on the parent, so the turn must affect both where the knob sits and which way its own
    // axes point.
    panel.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    GameObject& k = world.Object("Knob", &panel);
    knob = &test::Place(k, {0.5f, 0.5f}, {0.5f, 0.5f}, {50.f, 0.f}, {20.f, 20.f});
    k.transform().localScale = {2.f, 2.f, 1.f};
  });
  // Turned a quarter counter-clockwise, the panel's x axis points up the screen.
  ExpectNear(knob->LocalToScreen({}), {540.f + 100.f, 960.f + 50.f}, "knob centre");
  // The local 10 is doubled by the knob's scale and turned upward with the panel, so it adds 20 to
  // y and nothing to x.
  ExpectNear(knob->LocalToScreen({10.f, 0.f}), {640.f, 1010.f + 20.f}, "scaled and turned");
  Vector2 back;
  ASSERT_TRUE(knob->ScreenPointToLocalPoint({640.f, 1030.f}, back));
  ExpectNear(back, {10.f, 0.f}, "back again");

  // With an x scale of 0, points with different local x land on the same spot, so the mapping
  // cannot be reversed.
  knob->transform().localScale = {0.f, 1.f, 1.f};
  EXPECT_FALSE(knob->ScreenPointToLocalPoint({640.f, 1030.f}, back)) << "a flattened element has no local point";
}

TEST(RectTransformTest, WorldSpaceCanvasMapsThroughTheCamera) {
  test::HeadlessWorld world;
  Camera* camera = nullptr;
  RectTransform* label = nullptr;
  world.Build([&] {
    GameObject& cam = world.Object("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0.f, 0.f, -10.f};
    camera = &cam.AddComponent<Camera>();
    Canvas& canvas = world.Object("PriceCanvas").AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.transform().localScale = {0.01f, 0.01f, 0.01f};
    test::Place(canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.f, 200.f});
    // From the canvas centre to its corner is {200, 100} units; less the 50-unit insets and times
    // 0.01 this gives {1.5, 0.5} in the world.
    label = &test::Place(world.Object("Label", &canvas.gameObject()), {1.f, 1.f}, {1.f, 1.f}, {-50.f, -50.f},
                         {100.f, 100.f});
  });
  // The label's centre sits 1.5 units right of and 0.5 above the canvas centre.
  const Vector3 centre = label->position();
  EXPECT_NEAR(centre.x, 1.5f, kTol);
  EXPECT_NEAR(centre.y, 0.5f, kTol);
  EXPECT_NEAR(centre.z, 0.f, kTol);

  // The pixel comes from the camera itself, so the check needs no assumption about its field of
  // view.
  const Vector3 onScreen = camera->WorldToScreenPoint(centre);
  Vector2 local;
  ASSERT_TRUE(label->ScreenPointToLocalPoint({onScreen.x, onScreen.y}, local));
  ExpectNear(local, {}, "the screen point of its centre");
  EXPECT_TRUE(label->ContainsScreenPoint({onScreen.x, onScreen.y}));
  // The middle of the screen looks at the world origin, while the label spans x from 1 to 2.
  EXPECT_FALSE(label->ContainsScreenPoint({540.f, 960.f}));

  // A camera looking along the canvas's plane sees no point of it.
  camera->transform().localPosition = {0.f, 0.f, 10.f};
  // A quarter turn about y points the view along x, parallel to the canvas plane at z = 0. The ray
  // through the middle of the screen therefore never meets it.
  camera->transform().SetEulerAngles({0.f, 90.f, 0.f});
  EXPECT_FALSE(label->ScreenPointToLocalPoint({540.f, 960.f}, local));
}

}  // namespace
}  // namespace lido
