/*
 * Presses, drags and releases a simulated finger on an on-screen joystick and compares the
 * direction it reports with expected numbers. JoystickScene builds the area, ring and handle, and
 * turns offsets in ring radii into screen points, so one table can run at two window sizes. Input
 * written to the world is handled by the next Step, so a Step stands between a change of the
 * pointer and the reading of the joystick. One test instead sends events straight to the joystick,
 * and another uses a subclass that moves the ring first.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/joystick.h"
#include "game/engine_names.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace lido {
namespace {

// A joystick area over the whole overlay with a 300-unit ring in its middle and a 100-unit
// handle in the ring.
struct JoystickScene {
  test::HeadlessWorld world;
  Joystick* joystick = nullptr;
  RectTransform* ring = nullptr;
  RectTransform* knob = nullptr;
  float scale = 1.f;

  explicit JoystickScene(Vector2 window = {1080.f, 1920.f}) {
    world.input().screenSize = window;
    world.Build([&] {
      Canvas& canvas = test::OverlayCanvas(world);
      Image& area = test::Fill(world, "JoystickArea", canvas.gameObject());
      joystick = &area.gameObject().AddComponent<Joystick>();
      ring = test::Box(world, "Background", area.gameObject(), {}, {300.f, 300.f}).rectTransform();
      knob = test::Box(world, "Handle", ring->gameObject(), {}, {100.f, 100.f}).rectTransform();
      joystick->background = ring;
      joystick->handle = knob;
      // Kept for At(), which must turn canvas units into pixels: 1 in the 1080-wide window, 0.5 in
      // the 540-wide one.
      scale = canvas.scaleFactor();
    });
    world.Step();  // Start
  }

  // The screen point at an offset from the ring's centre, in ring radii.
  Vector2 At(Vector2 radii) {
    // The ring sits in the middle of the screen and its radius is 150 canvas units, half of 300.
    // In a 540 by 960 window, {0.5, 0} gives {270 + 0.5 * 75, 480} = {307.5, 480}.
    const Vector2 centre = world.input().screenSize * 0.5f;
    return centre + radii * (150.f * scale);
  }
};

struct InputCase {
  const char* name;
  float deadZone;
  AxisOptions axes;
  bool snapX;
  bool snapY;
  Vector2 offset;  // in ring radii
  Vector2 expected;
};

// The dead zone is compared with the length of the offset: {0.1, 0.1} is about 0.14 long, inside
// 0.2. Past the edge the value is not rescaled, so -0.25 stays -0.25. Offsets longer than one
// radius are divided by their length: {3, 4} has length 5 and gives {0.6, 0.8}. Snapping turns an
// axis into -1, 0 or 1 by direction, so a small sideways share such as 0.1 against 0.5 drops to 0.
TEST(JoystickTest, DeadZoneNormalisationAxesAndSnapping) {
  const InputCase cases[] = {
      {"half deflection", 0.f, AxisOptions::Both, false, false, {0.5f, 0.f}, {0.5f, 0.f}},
      {"inside the dead zone", 0.2f, AxisOptions::Both, false, false, {0.1f, 0.1f}, {0.f, 0.f}},
      {"on the dead zone's edge", 0.2f, AxisOptions::Both, false, false, {0.f, -0.2f}, {0.f, 0.f}},
      {"just past the dead zone", 0.2f, AxisOptions::Both, false, false, {0.f, -0.25f}, {0.f, -0.25f}},
      {"a negative dead zone counts by its size", -0.2f, AxisOptions::Both, false, false, {0.1f, 0.f}, {0.f, 0.f}},
      {"beyond the ring, normalised", 0.f, AxisOptions::Both, false, false, {3.f, 4.f}, {0.6f, 0.8f}},
      {"horizontal only", 0.f, AxisOptions::Horizontal, false, false, {0.3f, 0.9f}, {0.3f, 0.f}},
      {"vertical only", 0.f, AxisOptions::Vertical, false, false, {0.3f, 0.9f}, {0.f, 0.9f}},
      {"snapped diagonal", 0.f, AxisOptions::Both, true, true, {0.3f, 0.25f}, {1.f, 1.f}},
      {"snapped, nearly sideways", 0.f, AxisOptions::Both, true, true, {-0.5f, 0.1f}, {-1.f, 0.f}},
      {"snapped, nearly straight down", 0.f, AxisOptions::Both, true, true, {0.05f, -0.6f}, {0.f, -1.f}},
      {"only x snapped", 0.f, AxisOptions::Both, true, false, {0.4f, 0.3f}, {1.f, 0.3f}},
      {"snapped on a single axis", 0.f, AxisOptions::Horizontal, true, false, {-0.3f, 0.5f}, {-1.f, 0.f}},
  };
  for (const Vector2 window : {Vector2{1080.f, 1920.f}, Vector2{540.f, 960.f}}) {
    for (const InputCase& c : cases) {
      // Each row needs a new scene, since the finger is still down when the row ends.
      JoystickScene s(window);
      s.joystick->deadZone = c.deadZone;
      s.joystick->axisOptions = c.axes;
      s.joystick->snapX = c.snapX;
      s.joystick->snapY = c.snapY;
      s.world.Step();
      s.world.input().PointerDown(s.At(c.offset));
      s.world.Step();
      const std::string what = std::string(c.name) + " at " + std::to_string(int(window.x)) + " px wide";
      EXPECT_NEAR(s.joystick->Horizontal(), c.expected.x, 1e-4f) << what;
      EXPECT_NEAR(s.joystick->Vertical(), c.expected.y, 1e-4f) << what;
      // The bound holds for input(), not for the snapped axes: a snapped diagonal reports 1 on
      // both, a length of about 1.41.
      EXPECT_LE(s.joystick->input().magnitude(), 1.f + 1e-5f) << what;
    }
  }
}

TEST(JoystickTest, TheHandleFollowsWithinItsRangeAndCentresOnRelease) {
  JoystickScene s;
  s.joystick->handleRange = 0.5f;
  InputState& in = s.world.input();
  // Pressing at the centre first gives no deflection, so the full deflection below comes from the
  // drag alone.
  in.PointerDown(s.At({0.f, 0.f}));
  s.world.Step();
  in.PointerMove(s.At({2.f, 0.f}));
  s.world.Step();
  EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 1.f);
  // The direction is cut to length 1 before it moves the handle: 1 * 150 units of radius * 0.5 of
  // range = 75.
  EXPECT_EQ(s.knob->anchoredPosition, (Vector2{75.f, 0.f})) << "full deflection, half the ring's radius";
  in.PointerUp();
  s.world.Step();
  EXPECT_EQ(s.joystick->Direction(), Vector2{});
  EXPECT_EQ(s.knob->anchoredPosition, Vector2{});
}

TEST(JoystickTest, ASyntheticPressAndReleaseFreesAHeldJoystick) {
  JoystickScene s;
  InputState& in = s.world.input();
  in.PointerDown(s.At({1.f, 0.f}));
  s.world.Step();
  // Stops the test if the joystick was not deflected, as the zero expected after the release would
  // then prove nothing.
  ASSERT_FLOAT_EQ(s.joystick->Horizontal(), 1.f);

  // What a level end does: a fresh event at the screen origin, down then up, to the joystick.
  PointerEventData release(EventSystem::current());
  // Both events go directly to the joystick's object with no Step between them, while the
  // simulated finger stays down.
  EXPECT_TRUE(EventSystem::Execute(s.joystick->gameObject(), PointerEvent::Down, release));
  EXPECT_TRUE(EventSystem::Execute(s.joystick->gameObject(), PointerEvent::Up, release));
  EXPECT_EQ(s.joystick->Direction(), Vector2{});
  s.world.Step();
  EXPECT_EQ(s.joystick->Direction(), Vector2{}) << "a finger that holds still gives no new input";

  // The finger is still down: when it moves, the joystick listens again.
  in.PointerMove(s.At({0.f, 0.5f}));
  s.world.Step();
  EXPECT_NEAR(s.joystick->Vertical(), 0.5f, 1e-4f);
}

// The floating joystick places its ring where the finger lands.
struct PlacingJoystick : Joystick {
  // The ring is placed before the base class handles the press, so the press is measured from the
  // ring's new centre.
  void OnPointerDown(PointerEventData& e) override {
    background->anchoredPosition = ScreenPointToAnchoredPosition(e.position);
    Joystick::OnPointerDown(e);
  }
};

TEST(JoystickTest, ScreenPointsConvertToTheRingsAnchoredPosition) {
  for (const Vector2 window : {Vector2{1080.f, 1920.f}, Vector2{540.f, 960.f}}) {
    test::HeadlessWorld world;
    world.input().screenSize = window;
    PlacingJoystick* joystick = nullptr;
    RectTransform* ring = nullptr;
    world.Build([&] {
      Canvas& canvas = test::OverlayCanvas(world);
      Image& area = test::Fill(world, "JoystickArea", canvas.gameObject());
      joystick = &area.gameObject().AddComponent<PlacingJoystick>();
      // The ring is anchored at the area's lower-left corner.
      GameObject& r = world.Object("Background", &area.gameObject());
      r.AddComponent<Image>();
      // Starts at {200, 200}, away from the press, so the position expected below can only come
      // from the move.
      ring = &test::Place(r, {0.f, 0.f}, {0.f, 0.f}, {200.f, 200.f}, {300.f, 300.f});
      joystick->background = ring;
    });
    world.Step();
    const float scale = window.x / 1080.f;
    // The same spot in canvas units for both windows: at 540 wide the press is at pixel {150,
    // 350}, which must convert back to {300, 700}.
    const Vector2 press{300.f * scale, 700.f * scale};
    world.input().PointerDown(press);
    world.Step();
    EXPECT_NEAR(ring->anchoredPosition.x, 300.f, 1e-3f) << window.x;
    EXPECT_NEAR(ring->anchoredPosition.y, 700.f, 1e-3f) << window.x;
    EXPECT_EQ(joystick->Direction(), Vector2{}) << "the ring comes to the finger, so nothing is deflected";
  }
}

}  // namespace
}  // namespace lido
