/*
 * Checks that cameras, virtual cameras and canvases can be looked up correctly in the middle of a
 * frame, right after one was enabled, disabled, created or destroyed. Each test gives a MidFrame
 * behaviour a look-up and a list of changes, then steps the world once. MidFrame applies the
 * changes inside its Update and records an answer after each, and the test compares the whole
 * record with the expected names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/event_system.h"
#include "game/engine_names.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace lido {
namespace {

// Runs a list of steps inside one Update, noting after each what a look-up answers: the
// look-ups must see every change at once, not at the next frame.
struct MidFrame : Behaviour {
  std::vector<std::function<void()>> steps;
  std::function<std::string()> lookUp;
  std::vector<std::string> seen;
  void Update() override {
    if (steps.empty()) return;
    // The answer before any change comes first, so seen ends up one longer than steps.
    seen.push_back(lookUp());
    for (const auto& step : steps) {
      step();
      seen.push_back(lookUp());
    }
    // Emptied only after the loop, which is still walking the list; later Updates then return
    // early and add nothing to seen.
    steps.clear();
  }
};

std::string NameOf(const Component* c) { return c ? c->gameObject().name : "none"; }

TEST(RegistryTest, CamerasEnabledDisabledOrDestroyedMidFrameAreSeenByTheNextLookUp) {
  test::HeadlessWorld world;
  Camera* side = nullptr;
  Camera* main = nullptr;
  VirtualCamera* wide = nullptr;
  VirtualCamera* close = nullptr;
  MidFrame* director = nullptr;
  world.Build([&] {
    side = &world.Object("Side").AddComponent<Camera>();
    GameObject& mainObject = world.Object("Main");
    mainObject.tag = "MainCamera";
    main = &mainObject.AddComponent<Camera>();
    wide = &world.Object("Wide").AddComponent<VirtualCamera>();
    close = &world.Object("Close").AddComponent<VirtualCamera>();
    // Above the priority Wide is left with, so Close wins until it is disabled or destroyed.
    close->Priority = 20;
    director = &world.Object("Director").AddComponent<MidFrame>();
  });
  director->lookUp = [] { return NameOf(Camera::main()) + "/" + NameOf(CameraBrain::HighestPriority()); };
  // The steps capture by reference and so read this pointer when they run: it is null until the
  // seventh step creates the object, and the eighth uses it.
  GameObject* late = nullptr;
  director->steps = {
      [&] { main->SetEnabled(false); },
      [&] { main->SetEnabled(true); },
      [&] { close->SetEnabled(false); },
      [&] { close->SetEnabled(true); },
      [&] { Destroy(main->gameObject()); },
      [&] { Destroy(*close); },
      [&] {
        late = &GameObject::Create("Late");
        late->tag = "MainCamera";
        late->AddComponent<Camera>();
        late->AddComponent<VirtualCamera>().Priority = 30;
      },
      [&] { late->SetActive(false); },
  };
  world.Step();
  // Eight steps give nine answers. Without an enabled MainCamera the untagged Side is the answer,
  // and Late's priority of 30 beats Close's 20 and Wide's. Both destroyed cameras must drop out
  // straight away, within the same Update.
  EXPECT_EQ(director->seen,
            (std::vector<std::string>{"Main/Close", "Side/Close", "Main/Close", "Main/Wide", "Main/Close", "Side/Close",
                                      "Side/Wide", "Late/Late", "Side/Wide"}));
  // Once the destroys are carried out, the lists hold what is left.
  EXPECT_EQ(NameOf(Camera::main()), "Side");
  // Late is inactive at this point, so its camera is not listed although the object still exists.
  EXPECT_EQ(world.engine().FindObjectsOfType<Camera>(), (std::vector<Camera*>{side}));
  late->SetActive(true);
  // Wide and the reactivated Late; Close is gone.
  EXPECT_EQ(world.engine().FindObjectsOfType<VirtualCamera>().size(), 2u);
  EXPECT_EQ(NameOf(CameraBrain::HighestPriority()), "Late");
  (void)wide;
}

TEST(RegistryTest, CanvasesEnabledDisabledOrDestroyedMidFrameAreSeenByTheNextRaycast) {
  test::HeadlessWorld world;
  Canvas* hud = nullptr;
  MidFrame* director = nullptr;
  world.Build([&] {
    hud = &test::OverlayCanvas(world, "Hud");
    // Gives the ray something to hit on this canvas.
    test::Fill(world, "Back", hud->gameObject());
    director = &world.Object("Director").AddComponent<MidFrame>();
  });
  director->lookUp = [] {
    const std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll({540.f, 960.f});
    return hits.empty() ? std::string("none") : NameOf(hits.front().canvas.get());
  };
  Canvas* popup = nullptr;
  director->steps = {
      [&] { hud->SetEnabled(false); },
      [&] { hud->SetEnabled(true); },
      [&] {
        popup = &GameObject::Create("Popup").AddComponent<Canvas>();
        // Puts the popup in front of the Hud, so its hit comes first in the list while it is
        // active.
        popup->sortingOrder = 5;
        test::Fill(world, "Panel", popup->gameObject());
      },
      [&] { popup->gameObject().SetActive(false); },
      [&] { popup->gameObject().SetActive(true); },
      [&] { Destroy(popup->gameObject()); },
      [&] { Destroy(*hud); },
  };
  world.Step();
  // Seven steps, eight answers. The last step destroys only the Canvas component: the Back object
  // stays, but without its canvas it is no longer hit.
  EXPECT_EQ(director->seen, (std::vector<std::string>{"Hud", "none", "Hud", "Popup", "Hud", "Popup", "Hud", "none"}));
  EXPECT_TRUE(EventSystem::current()->RaycastAll({540.f, 960.f}).empty());
  EXPECT_TRUE(world.engine().FindObjectsOfType<Canvas>().empty());
}

}  // namespace
}  // namespace lido
