/*
 * Checks that the search for the topmost element under a point keeps up when raycast targets are
 * switched, moved, created or destroyed. LidOverFloor stacks an overlay with one target, the lid,
 * above a world-space floor, and offers two probes: a direct query of the event system and a real
 * tap. The two table tests probe, change one thing, run a single Step and probe again, so an
 * answer remembered from before the change would show up as a failure. The last two tests query
 * right after changing parents, with no Step between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "game/engine_names.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace lido {
namespace {

// A world-space floor under the camera that takes every press, and an overlay above it whose
// only raycast target ("Lid", a full-screen image in a plain "Holder" inside a nested canvas)
// comes and goes. Whether
// the overlay is passed over must follow every way a target can come or go.
struct LidOverFloor {
  test::HeadlessWorld world;
  Canvas* overlay = nullptr;
  Canvas* nested = nullptr;
  GameObject* nest = nullptr;
  GameObject* holder = nullptr;
  GameObject* aside = nullptr;  // a root object with no canvas
  Image* lid = nullptr;
  test::PressRecorder* floor = nullptr;

  LidOverFloor() {
    world.Build([&] {
      GameObject& cam = world.Object("Main Camera");
      cam.tag = "MainCamera";
      cam.transform().localPosition = {0.f, 0.f, -10.f};
      cam.AddComponent<Camera>();
      Canvas& ground = world.Object("Ground").AddComponent<Canvas>();
      ground.renderMode = Canvas::RenderMode::WorldSpace;
      // Shrinks the 1000-unit canvas to 100 world units, centred on the origin and straight ahead
      // of the camera, so the middle of the screen falls on the floor.
      ground.transform().localScale = {0.1f, 0.1f, 0.1f};
      test::Place(ground.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000.f, 1000.f});
      floor = &test::Fill(world, "Floor", ground.gameObject()).gameObject().AddComponent<test::PressRecorder>();

      overlay = &test::OverlayCanvas(world, "Hud");
      nest = &world.Object("Nest", &overlay->gameObject());
      test::Place(*nest, {0.f, 0.f}, {1.f, 1.f}, {}, {});
      // A second canvas between the overlay and the lid means that the overlay's only target
      // belongs to a nested canvas, not to the overlay directly.
      nested = &nest->AddComponent<Canvas>();
      holder = &world.Object("Holder", nest);
      test::Place(*holder, {0.f, 0.f}, {1.f, 1.f}, {}, {});
      lid = &test::Fill(world, "Lid", *holder);
      // Objects moved here leave the overlay's tree but stay alive and active, which tests
      // reparenting apart from disabling and destroying.
      aside = &world.Object("Aside");
    });
  }

  // Takes the first hit as the front one. It asks the event system directly, so it can be used
  // without running a Step.
  std::string Topmost() {
    const auto hits = EventSystem::current()->RaycastAll({540.f, 960.f});
    return hits.empty() ? "" : hits.front().gameObject->name;
  }
  // Whether a press now reaches the floor: the path a finger takes, which only looks below
  // the overlays when they have nothing under it.
  bool PressReachesFloor() {
    // Forgets earlier taps, since a scene is probed before and after its change and only the
    // present tap may count.
    floor->events.clear();
    test::Tap(world, {540.f, 960.f});
    return !floor->events.empty();
  }
};

// The functions receive the scene as an argument and capture nothing, so the table can be built
// before any scene exists.
struct Change {
  const char* what;
  std::function<void(LidOverFloor&)> apply;
};

TEST(RaycastTargetsTest, AnOverlayLosingItsOnlyTargetIsPassedOverFromTheNextFrame) {
  const Change changes[] = {
      {"image disabled", [](LidOverFloor& s) { s.lid->SetEnabled(false); }},
      {"image no longer a target", [](LidOverFloor& s) { s.lid->raycastTarget = false; }},
      {"object deactivated", [](LidOverFloor& s) { s.lid->gameObject().SetActive(false); }},
      {"image destroyed", [](LidOverFloor& s) { Destroy(*s.lid); }},
      {"object destroyed", [](LidOverFloor& s) { Destroy(s.lid->gameObject()); }},
      {"moved away", [](LidOverFloor& s) { s.lid->transform().SetParent(&s.aside->transform()); }},
      {"its holder moved away", [](LidOverFloor& s) { s.holder->transform().SetParent(&s.aside->transform()); }},
      {"nested canvas switched off", [](LidOverFloor& s) { s.nested->SetEnabled(false); }},
      {"overlay switched off", [](LidOverFloor& s) { s.overlay->SetEnabled(false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // A new scene for each change, because some changes destroy the lid or its image for good.
    LidOverFloor s;
    // Besides proving the starting state, these probes make the event system search once with the
    // lid in place, so a stale result would be caught after the change.
    ASSERT_EQ(s.Topmost(), "Lid");
    ASSERT_FALSE(s.PressReachesFloor());
    change.apply(s);
    // A single Step is the whole allowance: both probes must see the change straight after it.
    s.world.Step();
    EXPECT_EQ(s.Topmost(), "Floor");
    EXPECT_TRUE(s.PressReachesFloor());
  }
}

TEST(RaycastTargetsTest, AnOverlayGainingATargetIsHitFromTheNextFrame) {
  // Each case starts with the lid out of reach in one way, then brings it back.
  struct Gain {
    const char* what;
    std::function<void(LidOverFloor&)> hide, bring;
  };
  // Two rows need care. Destroying the nested canvas removes only that component, so the lid must
  // then be found through the overlay above it. The new image replaces a destroyed one, so its
  // function stores the new pointer in the scene.
  const Gain gains[] = {
      {"image enabled", [](LidOverFloor& s) { s.lid->SetEnabled(false); },
       [](LidOverFloor& s) { s.lid->SetEnabled(true); }},
      {"image made a target", [](LidOverFloor& s) { s.lid->raycastTarget = false; },
       [](LidOverFloor& s) { s.lid->raycastTarget = true; }},
      {"object activated", [](LidOverFloor& s) { s.lid->gameObject().SetActive(false); },
       [](LidOverFloor& s) { s.lid->gameObject().SetActive(true); }},
      {"moved under the overlay", [](LidOverFloor& s) { s.lid->transform().SetParent(&s.aside->transform()); },
       [](LidOverFloor& s) { s.lid->transform().SetParent(&s.holder->transform()); }},
      {"its holder moved under the overlay",
       [](LidOverFloor& s) { s.holder->transform().SetParent(&s.aside->transform()); },
       [](LidOverFloor& s) { s.holder->transform().SetParent(&s.nest->transform()); }},
      {"nested canvas switched on", [](LidOverFloor& s) { s.nested->SetEnabled(false); },
       [](LidOverFloor& s) { s.nested->SetEnabled(true); }},
      {"nested canvas destroyed", [](LidOverFloor& s) { s.nested->SetEnabled(false); },
       [](LidOverFloor& s) { Destroy(*s.nested); }},
      {"a new image", [](LidOverFloor& s) { Destroy(s.lid->gameObject()); },
       [](LidOverFloor& s) { s.lid = &test::Fill(s.world, "Lid", *s.holder); }},
  };
  for (const Gain& gain : gains) {
    SCOPED_TRACE(gain.what);
    LidOverFloor s;
    gain.hide(s);
    // Lets a frame pass with the lid hidden, so that bringing it back is a change of its own and
    // not a cancelled one.
    s.world.Step();
    ASSERT_EQ(s.Topmost(), "Floor");
    ASSERT_TRUE(s.PressReachesFloor());
    gain.bring(s);
    s.world.Step();
    EXPECT_EQ(s.Topmost(), "Lid");
    EXPECT_FALSE(s.PressReachesFloor());
  }
}

TEST(RaycastTargetsTest, AnImageSwitchedOnBeforeTheFirstCanvasWokeIsFound) {
  test::HeadlessWorld world;
  GameObject* early = nullptr;
  Canvas* hud = nullptr;
  world.Build([&] {
    early = &world.Object("Early");
    // Added while no canvas exists in this world, on an object that has no parent.
    early->AddComponent<Image>();
    test::Place(*early, {0.f, 0.f}, {1.f, 1.f}, {}, {});
    hud = &test::OverlayCanvas(world, "Hud");
  });
  early->transform().SetParent(&hud->transform());
  const auto hits = EventSystem::current()->RaycastAll({540.f, 960.f});
  // Guards the front() below, and also fails if the image is found twice.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits.front().gameObject.get(), early);
}

// Walks one canvas through three places: under a plain object, back under the overlay, and finally
// two canvases deep. The root must always be the highest canvas in the chain, not the nearest.
TEST(RaycastTargetsTest, ACanvasMovedUnderAnotherBecomesNestedAndItsParentKnowsItsTargets) {
  LidOverFloor s;
  // The nested canvas taken out becomes a root of its own; put back, it is nested again.
  s.nest->transform().SetParent(&s.aside->transform());
  EXPECT_TRUE(s.nested->isRootCanvas());
  EXPECT_EQ(s.Topmost(), "Lid");
  s.nest->transform().SetParent(&s.overlay->transform());
  EXPECT_FALSE(s.nested->isRootCanvas());
  EXPECT_EQ(s.nested->rootCanvas(), s.overlay);
  // Gives the overlay an image of its own that takes no hits, so the lid must still be the one
  // found.
  s.overlay->gameObject().AddComponent<Image>().raycastTarget = false;
  s.overlay->transform().SetParent(&s.aside->transform());
  // The canvas is added to the parent after its children are in place, so both canvases below must
  // learn of their new root without being moved.
  Canvas& above = s.aside->AddComponent<Canvas>();
  EXPECT_EQ(s.nested->rootCanvas(), &above);
  EXPECT_EQ(s.Topmost(), "Lid");
  // The overlay and the nested canvas stay enabled themselves; the floor belongs to another root
  // and is still hit.
  above.SetEnabled(false);
  EXPECT_EQ(s.Topmost(), "Floor") << "a switched-off root hides its whole tree";
}

}  // namespace
}  // namespace lido
