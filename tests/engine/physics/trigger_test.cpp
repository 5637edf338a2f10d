/*
 * Checks which objects hear a trigger's enter, stay and exit, in what order and at which step.
 * Listening objects carry a component that appends each report as a line of text to one list, and
 * the tests compare that list after stepping the world. Where a change is made between steps, the
 * list is cleared first, so the lines found afterwards come from the change. The last test runs a
 * table of such changes on a volume that otherwise lies still, with and without a body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// Writes "object:event:other" for every trigger report its object hears.
struct TriggerLog : Behaviour {
  std::vector<std::string>* lines = nullptr;
  // The first name is the object that hears the report, the last the one that owns the other
  // collider. When a collider sits on a child of the body's object, one contact can thus write a
  // line for the child and one for the parent.
  void Note(const char* what, Collider& other) {
    lines->push_back(gameObject().name + ":" + what + ":" + other.gameObject().name);
  }
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
};

// Moves its object along x by a fixed amount every physics step.
struct Slider : Behaviour {
  float perStep = 0.f;
  // Writes the transform and makes no call on the body, so the physics world has to pick the new
  // place up by itself.
  void FixedUpdate() override { transform().localPosition.x += perStep; }
};

class TriggerTest : public ::testing::Test {
 protected:
  // Declared first: the world's teardown still reports exits into it.
  std::vector<std::string> lines;
  test::HeadlessWorld world;

  // Has no rigid body, so a pair with it is reported only when the other side brings one.
  GameObject& Volume(const std::string& name, Vector3 at, Vector3 size = {2.f, 2.f, 2.f}) {
    GameObject& o = world.Object(name);
    o.transform().localPosition = at;
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    o.AddComponent<TriggerLog>().lines = &lines;
    return o;
  }
  // A kinematic ball, like a walking guest.
  GameObject& Ball(const std::string& name, Vector3 at, float perStep = 0.f) {
    GameObject& o = world.Object(name);
    o.transform().localPosition = at;
    o.AddComponent<SphereCollider>().radius = 0.5f;
    o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponent<TriggerLog>().lines = &lines;
    o.AddComponent<Slider>().perStep = perStep;
    return o;
  }
  // Steps physics one fixed step at a time.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(1, 0.02f);
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

TEST_F(TriggerTest, PassingThroughGivesEnterStaysThenExitToBothSides) {
  world.Build([&] {
    Volume("seat", {0.f, 0.f, 0.f});
    Ball("guest", {-3.f, 0.f, 0.f}, 0.25f);  // touches from x = -1.5 to 1.5
  });
  // Thirty steps of 0.25 take the ball from x = -3 to 4.5, well past the far side, so the exit
  // falls within the run.
  Steps(30);
  const std::vector<std::string> firstContact = {"seat:enter:guest", "guest:enter:seat"};
  auto enter = std::find(lines.begin(), lines.end(), "seat:enter:guest");
  ASSERT_NE(enter, lines.end());
  EXPECT_TRUE(std::equal(firstContact.begin(), firstContact.end(), enter));
  EXPECT_EQ(Count("seat:enter:guest"), 1);
  EXPECT_EQ(Count("guest:enter:seat"), 1);
  EXPECT_EQ(Count("seat:exit:guest"), 1);
  EXPECT_EQ(Count("guest:exit:seat"), 1);
  // Inside from x = -1.5 to 1.5 at 0.25 per step: 12 or 13 reports, the first an enter.
  EXPECT_GE(Count("seat:stay:guest"), 10);
  EXPECT_LE(Count("seat:stay:guest"), 13);
  // Nothing follows the exit, neither a late stay nor a second exit, and the world keeps no record
  // of the pair.
  EXPECT_EQ(lines.back(), "guest:exit:seat");
  EXPECT_EQ(world.engine().GetModule<PhysicsWorld>()->triggerPairCount(), 0u);
}

TEST_F(TriggerTest, DeactivatedInsideOnlyTheActiveSideHearsTheExitAtTheNextStep) {
  GameObject* guest = nullptr;
  world.Build([&] {
    Volume("seat", {0.f, 0.f, 0.f});
    guest = &Ball("guest", {0.f, 0.f, 0.f});
  });
  Steps(3);
  // The first of the three steps reports the enter, the other two a stay each.
  EXPECT_EQ(Count("seat:stay:guest"), 2);
  lines.clear();
  guest->SetActive(false);
  EXPECT_TRUE(lines.empty()) << "nothing is reported outside a physics step";
  Steps(2);
  // The guest is inactive when the pair ends, so its own side is not told.
  EXPECT_EQ(lines, (std::vector<std::string>{"seat:exit:guest"}));
  lines.clear();
  // Switched on again in the same place, the guest starts a new pair: both sides hear an enter,
  // not a further stay.
  guest->SetActive(true);
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"seat:enter:guest", "guest:enter:seat"}));
}

TEST_F(TriggerTest, DisabledColliderEndsThePairButItsObjectStillListens) {
  GameObject* guest = nullptr;
  world.Build([&] {
    Volume("seat", {0.f, 0.f, 0.f});
    guest = &Ball("guest", {0.f, 0.f, 0.f});
  });
  Steps(1);
  lines.clear();
  // Only the collider is switched off. The guest's object and its log stay active, which is why
  // both sides hear this exit, unlike that of a deactivated object.
  guest->GetComponent<SphereCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"seat:exit:guest", "guest:exit:seat"}));
}

TEST_F(TriggerTest, DestroyedColliderInsideEndsItsPairAtOnce) {
  GameObject* guest = nullptr;
  GameObject* other = nullptr;
  world.Build([&] {
    Volume("seat", {0.f, 0.f, 0.f});
    guest = &Ball("guest", {0.f, 0.f, 0.f});
    // This ball overlaps the first one too, but neither is a trigger, so only their two pairs with
    // the seat count.
    other = &Ball("other", {0.5f, 0.f, 0.f});
  });
  Steps(1);
  lines.clear();
  // One destroy takes the whole object, the other just the collider and leaves its object and log
  // alive.
  Destroy(*guest);
  Destroy(*other->GetComponent<SphereCollider>());
  world.Step(1, 0.001f);  // a frame without a physics step: destroys run at its end
  // Only the seat's side is told, even for the ball whose object lives on. The order of the two
  // exits is left open.
  EXPECT_THAT(lines, ::testing::UnorderedElementsAre("seat:exit:guest", "seat:exit:other"));
  lines.clear();
  // The pairs ended with the destroys, so later steps must not report the same exits again.
  Steps(2);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(world.engine().GetModule<PhysicsWorld>()->triggerPairCount(), 0u);
}

TEST_F(TriggerTest, OnlyAllowedPairsWithAMovingBodyReport) {
  struct Case {
    const char* name;
    bool moverHasBody;
    bool layersTrigger;
    bool reports;
  };
  const Case cases[] = {
      {"kinematic body, allowed layers", true, true, true},
      {"kinematic body, forbidden layers", true, false, false},
      {"two static colliders", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared ahead of the world, so that it outlives the reports a teardown may still write.
    // Each case has a world of its own, which keeps layer settings and objects from carrying over.
    std::vector<std::string> heard;
    test::HeadlessWorld w;
    auto& physics = PhysicsWorld::Get(w.engine());
    physics.layers().SetName(8, "Guests");
    physics.layers().SetName(9, "Seats");
    physics.layers().SetTrigger(8, 9, c.layersTrigger);
    w.Build([&] {
      GameObject& seat = w.Object("seat");
      seat.layer = 9;
      auto& box = seat.AddComponent<BoxCollider>();
      box.isTrigger = true;
      seat.AddComponent<TriggerLog>().lines = &heard;
      GameObject& guest = w.Object("guest");
      guest.layer = 8;
      guest.AddComponent<SphereCollider>();
      if (c.moverHasBody) guest.AddComponent<Rigidbody>().isKinematic = true;
    });
    // Both objects stand at the origin and overlap from the first step, so only the body and the
    // layer setting decide whether anything is heard.
    w.Step(3, 0.02f);
    EXPECT_EQ(!heard.empty(), c.reports);
  }
}

TEST_F(TriggerTest, ChildColliderReportsReachTheBodysObjectInCreationOrder) {
  world.Build([&] {
    Volume("seatA", {0.f, 0.f, 0.f});
    Volume("seatB", {0.5f, 0.f, 0.f});
    GameObject& helper = world.Object("helper");
    helper.AddComponent<Rigidbody>().isKinematic = true;
    helper.AddComponent<TriggerLog>().lines = &lines;
    // The collider sits on a child of the object with the body, and both carry a log. For each
    // contact the volume is told first, then the collider's own object, then the body's.
    GameObject& feet = world.Object("feet", &helper);
    feet.AddComponent<SphereCollider>();
    feet.AddComponent<TriggerLog>().lines = &lines;
  });
  // The ball is inside both volumes from the first step, so the order of the two groups comes from
  // seatA being built before seatB.
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"seatA:enter:feet", "feet:enter:seatA", "helper:enter:seatA",
                                             "seatB:enter:feet", "feet:enter:seatB", "helper:enter:seatB"}));
}

// Trigger volumes are kept sorted from step to step while they lie still, with a rigid body (money
// on the sand) or without (a lounger): whatever changes one of them must still reach the guests
// standing in it, or coming into it.
TEST(StillTriggerTest, AChangedStillVolumeReportsAtTheNextStep) {
  struct Scene {
    std::vector<std::string> lines;  // first: the world's teardown still reports into it
    test::HeadlessWorld world;
    GameObject* seat = nullptr;
    BoxCollider* box = nullptr;
  };
  using Change = std::function<void(Scene&)>;
  struct Case {
    const char* name;
    Vector3 seatAt;  // the guest stands at the origin
    Change change;
    std::vector<std::string> heard;  // at the next step (at once for a destroy)
  };
  const std::vector<std::string> exits = {"seat:exit:guest", "guest:exit:seat"};
  const std::vector<std::string> enters = {"seat:enter:guest", "guest:enter:seat"};
  // Both sides appear unless one cannot hear: a seat that is deactivated or destroyed gets no
  // report, and the seat built later has no log. In those rows only the guest's line is expected.
  const Case cases[] = {
      {"disabled", {}, [](Scene& s) { s.box->SetEnabled(false); }, exits},
      {"deactivated", {}, [](Scene& s) { s.seat->SetActive(false); }, {"guest:exit:seat"}},
      {"moved away",
       {},
       [](Scene& s) {
         s.seat->transform().localPosition = {6.f, 0.f, 0.f};
       },
       exits},
      // The boxes still overlap at the corner, the shapes no longer touch.
      {"moved off corner to corner",
       {1.3f, 0.f, 1.3f},
       [](Scene& s) {
         // The seat's corner goes from (0.3, 0.3), about 0.42 from the guest's centre, to (0.45,
         // 0.45), about 0.64 away. The ball's radius of 0.5 lies between the two, while 0.45 on
         // each axis is still within its bounding box.
         s.seat->transform().localPosition = {1.45f, 0.f, 1.45f};
       },
       exits},
      {"moved onto the guest", {6.f, 0.f, 0.f}, [](Scene& s) { s.seat->transform().localPosition = {}; }, enters},
      {"its centre moved away",
       {},
       [](Scene& s) {
         s.box->center = {6.f, 0.f, 0.f};
       },
       exits},
      {"shrunk",
       {1.2f, 0.f, 0.f},
       [](Scene& s) {
         // The near face moves from 1.2 - 1 = 0.2, inside the ball, to 1.2 - 0.1 = 1.1, beyond its
         // radius of 0.5, although the seat itself does not move.
         s.box->size = {0.2f, 0.2f, 0.2f};
       },
       exits},
      {"made solid", {}, [](Scene& s) { s.box->isTrigger = false; }, exits},
      {"put on a layer that does not report", {}, [](Scene& s) { s.seat->layer = 10; }, exits},
      {"built where the guest stands",
       {6.f, 0.f, 0.f},
       [](Scene& s) {
         // Added while the world is already running, under the same name as the first seat, which
         // stands out of reach at x = 6. It gets no body in either round; the guest's is enough
         // for a report.
         GameObject& second = s.world.Object("seat");
         auto& box = second.AddComponent<BoxCollider>();
         box.isTrigger = true;
       },
       {"guest:enter:seat"}},
      {"destroyed", {}, [](Scene& s) { Destroy(*s.seat); }, {"guest:exit:seat"}},
  };
  for (const bool carried : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (carried ? ", on a kinematic body" : ", without a body"));
      Scene s;
      auto& physics = PhysicsWorld::Get(s.world.engine());
      // Set before the scene is built, so that the row about layers changes nothing but the seat's
      // own layer while the pair exists.
      physics.layers().SetTrigger(0, 10, false);
      s.world.Build([&] {
        s.seat = &s.world.Object("seat");
        s.seat->transform().localPosition = c.seatAt;
        s.box = &s.seat->AddComponent<BoxCollider>();
        s.box->size = {2.f, 2.f, 2.f};
        s.box->isTrigger = true;
        s.seat->AddComponent<TriggerLog>().lines = &s.lines;
        if (carried) s.seat->AddComponent<Rigidbody>().isKinematic = true;
        // Another still volume far off, so that the kept grid holds more than the one seat.
        GameObject& far = s.world.Object("far");
        far.transform().localPosition = {-20.f, 0.f, 0.f};
        far.AddComponent<BoxCollider>().isTrigger = true;
        GameObject& guest = s.world.Object("guest");
        guest.AddComponent<SphereCollider>().radius = 0.5f;
        guest.AddComponent<Rigidbody>().isKinematic = true;
        guest.AddComponent<TriggerLog>().lines = &s.lines;
      });
      // Lets the first enter pass and gives the volumes a step in which nothing has changed, so
      // the change below meets a scene already at rest.
      s.world.Step(2, 0.02f);
      s.lines.clear();
      c.change(s);
      // Objects are destroyed at the end of a frame, so this one call covers the destroyed row as
      // well as those that wait for the physics step.
      s.world.Step(1, 0.02f);
      // What goes on touching reports its stays as before; only the change is compared.
      std::erase_if(s.lines, [](const std::string& line) { return line.find(":stay:") != std::string::npos; });
      EXPECT_EQ(s.lines, c.heard);
      s.lines.clear();
      // Two further steps must bring no new enter or exit; a pair that was dropped and found again
      // would show up here.
      s.world.Step(2, 0.02f);
      std::erase_if(s.lines, [](const std::string& line) { return line.find(":stay:") != std::string::npos; });
      EXPECT_TRUE(s.lines.empty()) << "reported once";
    }
  }
}

}  // namespace
}  // namespace lido
