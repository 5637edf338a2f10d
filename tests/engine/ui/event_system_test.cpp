/*
 * Sends presses, moves and releases through a headless world and checks which UI object hears
 * them. A test writes to the world's InputState and steps a frame, in which the event system finds
 * the topmost raycast target under the pointer and gives the event to a handler on it or on a
 * parent. PanelWithButton is the scene many tests share: clicks counts what the button got and the
 * recorder lists what the panel got, so together they show where an event went. Some tests skip
 * the input and call RaycastAll or Execute directly.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/engine_names.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace lido {
namespace {

// A full-screen panel that records presses, with a 200 × 100 button drawn over its centre and
// a label on the button.
struct PanelWithButton {
  // Holds the objects that the pointers below refer to, so those pointers are good only while this
  // struct lives.
  test::HeadlessWorld world;
  Canvas* canvas = nullptr;
  test::PressRecorder* panel = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
  int clicks = 0;

  PanelWithButton() {
    world.Build([&] {
      canvas = &test::OverlayCanvas(world);
      Image& back = test::Fill(world, "Panel", canvas->gameObject());
      panel = &back.gameObject().AddComponent<test::PressRecorder>();
      Image& face = test::Box(world, "Button", canvas->gameObject(), {}, {200.f, 100.f});
      button = &face.gameObject().AddComponent<Button>();
      GameObject& text = world.Object("Label", &face.gameObject());
      // The label covers the point the tests press on the button, so it is the first thing hit
      // there, and the button gets its presses through it.
      label = &text.AddComponent<Text>();
      test::Place(text, {0.f, 0.f}, {1.f, 1.f}, {}, {});
    });
    // The lambda keeps this struct's address, so a PanelWithButton must not be copied or moved:
    // the clicks would still be counted in the old one.
    button->onClick.Subscribe(this, [this] { ++clicks; });
  }
};

// The button is centred at (540, 960) and reaches 100 to each side and 50 up and down, so a point
// 20 and 10 away from the centre lies on it. The other point, (100, 100), is far outside and finds
// only the panel.
constexpr Vector2 kOnButton{560.f, 970.f};
constexpr Vector2 kOnPanel{100.f, 100.f};

TEST(EventSystemTest, AButtonDrawnOverThePanelTakesThePress) {
  PanelWithButton s;
  test::Tap(s.world, kOnButton);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_TRUE(s.panel->events.empty()) << "the panel under the button hears nothing";

  test::Tap(s.world, kOnPanel);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.panel->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(EventSystemTest, ANotInteractableButtonGivesNoClickAndLooksDisabled) {
  PanelWithButton s;
  s.button->interactable = false;
  // Writing the field does not recolour anything by itself; the button takes on its new state and
  // tint during the step.
  s.world.Step();
  EXPECT_EQ(s.button->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(s.button->targetGraphic->tint, s.button->colors.disabledColor);
  // A press made from code has to respect the switch just as a tap does, and the count of 0 below
  // covers both.
  s.button->Press();
  test::Tap(s.world, kOnButton);
  EXPECT_EQ(s.clicks, 0);
  EXPECT_TRUE(s.panel->events.empty()) << "a disabled button still covers what lies under it";

  s.button->interactable = true;
  s.world.Step();
  EXPECT_EQ(s.button->targetGraphic->tint, s.button->colors.normalColor);
  test::Tap(s.world, kOnButton);
  EXPECT_EQ(s.clicks, 1);
}

// The ways a press can reach the system: a finger over two frames, a finger that goes down and
// up between two frames, and the mouse alone.
TEST(EventSystemTest, EveryKindOfPressClicks) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything. They get the world
    // as an argument, and kOnButton is a constant that needs no capture.
    void (*press)(test::HeadlessWorld&);
  };
  const Case cases[] = {
      {"finger", [](test::HeadlessWorld& w) { test::Tap(w, kOnButton); }},
      {"tap within a frame",
       [](test::HeadlessWorld& w) {
         w.input().PointerDown(kOnButton);
         w.input().PointerUp();
         w.Step();
       }},
      {"mouse",
       [](test::HeadlessWorld& w) {
         InputState& in = w.input();
         in.mousePosition = kOnButton;
         in.primaryDown = in.primaryHeld = true;
         w.Step();
         in.primaryHeld = false;
         in.primaryUp = true;
         w.Step();
       }},
  };
  for (const Case& c : cases) {
    // Each case gets a new scene, so the count starts at 0 and an exact 1 also rules out a press
    // that clicks twice.
    PanelWithButton s;
    c.press(s.world);
    EXPECT_EQ(s.clicks, 1) << c.name;
    EXPECT_TRUE(s.panel->events.empty()) << c.name;
  }
}

TEST(EventSystemTest, APressOnTheLabelReachesTheButton) {
  PanelWithButton s;
  ASSERT_TRUE(s.label->raycastTarget);
  // The ray stops at the label, which has no click handler of its own, so the click has to climb
  // to its parent, the button.
  EXPECT_EQ(EventSystem::current()->RaycastAll(kOnButton).front().gameObject.get(), &s.label->gameObject());
  test::Tap(s.world, kOnButton);
  EXPECT_EQ(s.clicks, 1);
}

TEST(EventSystemTest, ReleasingAwayFromTheButtonCancelsTheClick) {
  PanelWithButton s;
  InputState& in = s.world.input();
  in.PointerDown(kOnButton);
  s.world.Step();
  EXPECT_TRUE(s.button->isPressed());
  EXPECT_EQ(s.button->targetGraphic->tint, s.button->colors.pressedColor);
  // The press still belongs to the button while the pointer is away. What lies under the pointer
  // at the release decides about the click: the panel gives none here, and in the second half the
  // button gives one.
  in.PointerMove(kOnPanel);
  s.world.Step();
  in.PointerUp();
  s.world.Step();
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FALSE(s.button->isPressed());
  EXPECT_TRUE(s.panel->events.empty()) << "the release is the button's, not the panel's";

  // Sliding off and back on before lifting still counts.
  in.PointerDown(kOnButton);
  s.world.Step();
  in.PointerMove(kOnPanel);
  s.world.Step();
  in.PointerMove(kOnButton);
  s.world.Step();
  in.PointerUp();
  s.world.Step();
  EXPECT_EQ(s.clicks, 1);
}

TEST(EventSystemTest, APointerIsOverAnElementWhereItIsNowNotWhereItWasPressed) {
  PanelWithButton s;
  // With the panel active the pointer would be over something everywhere on the screen, and
  // dragging off the button could not be told from staying on it.
  s.panel->gameObject().SetActive(false);  // the button alone on the screen
  InputState& in = s.world.input();
  EventSystem& events = *EventSystem::current();
  in.PointerDown(kOnButton);
  s.world.Step();
  EXPECT_TRUE(events.IsPointerOverGameObject());
  in.PointerMove(kOnPanel);
  s.world.Step();
  EXPECT_FALSE(events.IsPointerOverGameObject()) << "dragged off the button onto nothing";
  in.PointerMove(kOnButton);
  s.world.Step();
  EXPECT_TRUE(events.IsPointerOverGameObject());
  in.PointerUp();
  s.world.Step();
  EXPECT_FALSE(events.IsPointerOverGameObject()) << "a lifted finger is over nothing";
}

TEST(EventSystemTest, RaycastAllListsTopmostFirst) {
  test::HeadlessWorld world;
  world.Build([&] {
    // The higher-order canvas is made first, yet lies on top.
    Canvas& top = test::OverlayCanvas(world, "Top", 5);
    test::Box(world, "Popup", top.gameObject(), {}, {300.f, 300.f});
    Canvas& hud = test::OverlayCanvas(world, "Hud", 0);
    Image& back = test::Fill(world, "Back", hud.gameObject());
    test::Box(world, "Child", back.gameObject(), {}, {100.f, 100.f});
    test::Box(world, "Earlier", hud.gameObject(), {}, {100.f, 100.f});
    test::Box(world, "Later", hud.gameObject(), {}, {100.f, 100.f});
    test::Box(world, "Glass", hud.gameObject(), {}, {100.f, 100.f}).raycastTarget = false;
    test::Box(world, "Hidden", hud.gameObject(), {}, {100.f, 100.f}).gameObject().SetActive(false);
    test::Box(world, "Off", hud.gameObject(), {}, {100.f, 100.f}).SetEnabled(false);
    test::Box(world, "Aside", hud.gameObject(), {300.f, 0.f}, {100.f, 100.f});
  });
  std::vector<std::string> names;
  for (const RaycastResult& r : EventSystem::current()->RaycastAll({540.f, 960.f})) {
    names.push_back(r.gameObject->name);
  }
  // Order 5 puts the Popup above the whole Hud canvas. Within Hud a later sibling lies above an
  // earlier one and a child above its parent. Glass is no raycast target, Hidden is inactive and
  // Off is disabled. Aside is centred at x = 840 and spans 790 to 890, so it misses the point at
  // 540.
  EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Later", "Earlier", "Child", "Back"}));
}

TEST(EventSystemTest, DragsStartPastTheThresholdAndGoToTheDragHandler) {
  test::HeadlessWorld world;
  test::PressRecorder* area = nullptr;
  world.Build([&] {
    Canvas& canvas = test::OverlayCanvas(world);
    area = &test::Fill(world, "Area", canvas.gameObject()).gameObject().AddComponent<test::PressRecorder>();
  });
  InputState& in = world.input();
  in.PointerDown({500.f, 500.f});
  world.Step();
  // This move is 5 from the press and gives no drag, while the next one, 30 from the press, does,
  // so the threshold lies between the two.
  in.PointerMove({505.f, 500.f});
  world.Step();
  EXPECT_EQ(area->events, (std::vector<std::string>{"down"})) << "a wobble is not a drag";
  in.PointerMove({530.f, 500.f});
  world.Step();
  world.Step();  // holding still sends nothing
  in.PointerMove({560.f, 520.f});
  world.Step();
  // Three steps after the threshold was passed gave two drags, one for the move to 530 and one for
  // the move to 560.
  EXPECT_EQ(area->events, (std::vector<std::string>{"down", "drag", "drag"}));
  EXPECT_EQ(area->lastPosition, (Vector2{560.f, 520.f}));
  in.PointerUp();
  world.Step();
  EXPECT_EQ(area->events.back(), "click") << "the area that took the drag may still take the click";
}

TEST(EventSystemTest, ExecuteSendsToTheObjectOnly) {
  PanelWithButton s;
  test::PressRecorder& onLabel = s.label->gameObject().AddComponent<test::PressRecorder>();
  // The recorder stays on the label but disabled, so the label has a handler that must be passed
  // over, both here and in the climb at the end.
  onLabel.SetEnabled(false);
  PointerEventData data(EventSystem::current());
  EXPECT_FALSE(EventSystem::Execute(s.label->gameObject(), PointerEvent::Click, data))
      << "a disabled handler hears nothing, and the button above is not asked";
  EXPECT_EQ(s.clicks, 0);
  EXPECT_TRUE(EventSystem::Execute(s.button->gameObject(), PointerEvent::Click, data));
  EXPECT_EQ(s.clicks, 1);
  // Unlike Execute, this climbs from the label until an object handles the event, and it returns
  // that object.
  EXPECT_EQ(EventSystem::ExecuteHierarchy(s.label->gameObject(), PointerEvent::Click, data), &s.button->gameObject());
  EXPECT_EQ(s.clicks, 2);
}

// A click handler that sends a click on to another object while its own is being handed out.
struct Forwarder : Behaviour, IPointerClickHandler {
  GameObject* to = nullptr;
  void OnPointerClick(PointerEventData& e) override {
    // The same event data is sent on, and this inner Execute runs while the outer one is still
    // going through the handlers of the first object.
    if (to) EventSystem::Execute(*to, PointerEvent::Click, e);
  }
};

TEST(EventSystemTest, AHandlerThatSendsAnEventItselfLeavesTheOthersTheirTurn) {
  PanelWithButton s;
  GameObject& source = s.label->gameObject();
  // The forwarder is added before the recorder so that its turn comes first. In the other order
  // the recorder would have had its click before the inner call and would prove nothing.
  source.AddComponent<Forwarder>().to = &s.button->gameObject();
  test::PressRecorder& after = source.AddComponent<test::PressRecorder>();
  PointerEventData data(EventSystem::current());
  EXPECT_TRUE(EventSystem::Execute(source, PointerEvent::Click, data));
  EXPECT_EQ(s.clicks, 1) << "the forwarded click";
  EXPECT_EQ(after.events, (std::vector<std::string>{"click"})) << "the handler after the forwarder";
  // Sent a second time to show that the inner call left nothing behind that changes the next
  // event.
  EXPECT_TRUE(EventSystem::Execute(source, PointerEvent::Click, data));
  EXPECT_EQ(s.clicks, 2);
  EXPECT_EQ(after.events.size(), 2u);
}

TEST(EventSystemTest, FingersThatLiftAndPressAgainAreFollowedAfresh) {
  PanelWithButton s;
  InputState& in = s.world.input();
  // Two fingers lifting and pressing in turn, so that each press finds the other's old place.
  for (int round = 0; round < 3; ++round) {
    in.PointerDown(kOnPanel, 1);
    s.world.Step();
    in.PointerUp(1);
    // The second finger presses before the frame in which the first one's lift is handled, so one
    // step has to end pointer 1 and start pointer 2 without mixing their targets.
    in.PointerDown(kOnButton, 2);
    s.world.Step();
    EXPECT_EQ(EventSystem::current()->GetPointer(1), nullptr) << "round " << round;
    // Looked up while the finger is down, because after the lift and one more step GetPointer
    // gives null for this id.
    const PointerEventData* second = EventSystem::current()->GetPointer(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pointerPress.get(), &s.button->gameObject()) << "round " << round;
    EXPECT_EQ(second->pressPosition, kOnButton);
    in.PointerUp(2);
    s.world.Step();
    EXPECT_EQ(EventSystem::current()->GetPointer(2), nullptr);
  }
  EXPECT_EQ(s.clicks, 3);
  EXPECT_EQ(s.panel->events,
            (std::vector<std::string>{"down", "up", "click", "down", "up", "click", "down", "up", "click"}));
}

TEST(EventSystemTest, ToggleFlipsOnClickAndReportsChanges) {
  test::HeadlessWorld world;
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  world.Build([&] {
    Canvas& canvas = test::OverlayCanvas(world);
    Image& box = test::Box(world, "Sound", canvas.gameObject(), {}, {100.f, 100.f});
    check = &test::Box(world, "Check", box.gameObject(), {}, {80.f, 80.f});
    toggle = &box.gameObject().AddComponent<Toggle>();
    toggle->graphic = check;
  });
  std::vector<bool> heard;
  toggle->onValueChanged.Subscribe(&heard, [&](bool on) { heard.push_back(on); });
  test::Tap(world, {540.f, 960.f});
  // The toggle starts on, so the first tap turns it off, and its check mark is hidden by an alpha
  // of 0.
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(check->tint.a, 0.f);
  toggle->SetIsOn(false);  // no change, no report
  toggle->SetIsOn(true);
  toggle->isOn = false;  // a silent write still shows by the end of the frame
  world.Step();
  EXPECT_EQ(check->tint.a, 0.f);
  // The value changed three times but was reported twice: for the tap and for SetIsOn(true). The
  // direct write to isOn is the silent one.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

TEST(EventSystemTest, OverlaysCoverWorldSpaceCanvasesAndNearerPanelsCoverFartherOnes) {
  test::HeadlessWorld world;
  GameObject* overlayPanel = nullptr;
  world.Build([&] {
    GameObject& cam = world.Object("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0.f, 0.f, -10.f};
    cam.AddComponent<Camera>();
    // The camera stands at z = -10, so the panels are 10 and 15 away. Near is made first, so it
    // cannot come out on top merely for being the later one.
    for (const auto& [name, z] : {std::pair{"Near", 0.f}, std::pair{"Far", 5.f}}) {
      Canvas& label = world.Object(std::string(name) + "Canvas").AddComponent<Canvas>();
      label.renderMode = Canvas::RenderMode::WorldSpace;
      label.transform().localPosition = {0.f, 0.f, z};
      label.transform().localScale = {0.01f, 0.01f, 0.01f};
      test::Fill(world, name, label.gameObject());
    }
    Canvas& hud = test::OverlayCanvas(world);
    overlayPanel = &test::Box(world, "Hud", hud.gameObject(), {}, {50.f, 50.f}).gameObject();
  });
  std::vector<std::string> names;
  for (const RaycastResult& r : EventSystem::current()->RaycastAll({540.f, 960.f})) names.push_back(r.gameObject->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Hud", "Near", "Far"}));

  // With the overlay gone the nearer panel becomes the first hit, and its distance can be read
  // from the front of the list.
  overlayPanel->SetActive(false);
  const auto hits = EventSystem::current()->RaycastAll({540.f, 960.f});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name, "Near");
  // The panel is 10 from the camera and the near plane 0.3 in front of it, which leaves 9.7.
  EXPECT_NEAR(hits.front().distance, 10.f - 0.3f, 1e-3f) << "measured from the camera's near plane";
}

}  // namespace
}  // namespace lido
