/*
 * Drives objects and behaviours through a headless world and compares what their hooks record with
 * the exact sequence expected. Most tests make their objects inside Build, act on them, and call
 * Step where deferred work such as a destroy has to run. Hooks writes to a Trace owned by the
 * test; the Trace is declared before the world and so outlives it, which keeps the pointer valid
 * for hooks that run while the world is torn down. The Misuse tests make wrong calls on purpose
 * and expect an error line, a null result or, in the death test, a stop with a message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/headless_world.h"

namespace lido {
namespace {

using Trace = std::vector<std::string>;

struct Hooks : Behaviour {
  Trace* trace = nullptr;
  void Record(const std::string& what) {
    // Hooks that run before a test has set the pointer go unrecorded, so a test that needs no
    // trace can leave it null.
    if (trace) trace->push_back(gameObject().name + "." + what);
  }
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Record("Quit"); }
};

TEST(Lifecycle, ActivationEnablingAndDestruction) {
  Trace trace;
  test::HeadlessWorld world;
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  Hooks* hooks = nullptr;
  world.Build([&] {
    root = &world.Object("root");
    child = &world.Object("child", root);
    // Switched off before the component is added, so no hook can run while its trace pointer is
    // still null.
    child->SetActive(false);
    hooks = &child->AddComponent<Hooks>();
    hooks->trace = &trace;
  });
  EXPECT_TRUE(trace.empty());  // Awake waits for the first activation
  EXPECT_FALSE(child->activeInHierarchy());

  child->SetActive(true);
  // The child keeps its own flag and still goes to sleep with its ancestor, which accounts for the
  // first OnDisable.
  root->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  root->SetActive(true);
  hooks->SetEnabled(false);
  hooks->SetEnabled(true);
  world.Step();
  world.engine().ApplicationPause(true);
  world.engine().ApplicationQuit();
  Destroy(*root);
  EXPECT_TRUE(child->IsAlive());  // destruction waits for the end of the update phase
  world.Step();
  // The three OnEnable entries come from activating the child, reactivating the root and
  // re-enabling the component. Start appears once, from the first Step, after all that switching.
  // The closing OnDisable and OnDestroy come from the Step after Destroy, since destroying the
  // root takes the child with it.
  EXPECT_EQ(trace, (Trace{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable", "child.OnDisable",
                          "child.OnEnable", "child.Start", "child.Pause", "child.Quit", "child.OnDisable",
                          "child.OnDestroy"}));
  EXPECT_TRUE(world.engine().objects().empty());
}

TEST(Lifecycle, InstantiateWakesTheTreeBeforeReturning) {
  Trace trace;
  test::HeadlessWorld world;
  world.Build([] {});
  GameObject& holder = world.Object("holder");
  GameObject* made = Instantiate(
      [&](GameObject* parent) {
        GameObject& lounger = GameObject::Create("lounger", parent);
        lounger.AddComponent<Hooks>().trace = &trace;
        GameObject& towel = GameObject::Create("towel", &lounger);
        towel.AddComponent<Hooks>().trace = &trace;
        GameObject& hidden = GameObject::Create("hidden", &lounger);
        hidden.SetActive(false);
        hidden.AddComponent<Hooks>().trace = &trace;
        // Lounger and towel are active and carry hooks by now, yet nothing may wake until the
        // template returns. That is what lets a template fill in fields after AddComponent and
        // still have Awake see them.
        EXPECT_TRUE(trace.empty());
        return &lounger;
      },
      &holder);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().parent(), &holder.transform());
  // Each object gets Awake and OnEnable together, parent before child. The inactive one is left
  // out.
  EXPECT_EQ(trace, (Trace{"lounger.Awake", "lounger.OnEnable", "towel.Awake", "towel.OnEnable"}));
  EXPECT_NE(made->GetComponentInChildren<Hooks>(), nullptr);
  // The search includes the starting object: lounger and towel make two, and passing true adds the
  // inactive one for three.
  EXPECT_EQ(made->GetComponentsInChildren<Hooks>().size(), 2u);
  EXPECT_EQ(made->GetComponentsInChildren<Hooks>(true).size(), 3u);
}

TEST(Lifecycle, QueriesSeeActiveObjectsInCreationOrder) {
  test::HeadlessWorld world;
  Hooks* second = nullptr;
  world.Build([&] {
    world.Object("a").AddComponent<Hooks>();
    GameObject& b = world.Object("b");
    b.tag = "Player";
    second = &b.AddComponent<Hooks>();
    GameObject& c = world.Object("c");
    c.tag = "Player";
    c.AddComponent<Hooks>();
    c.SetActive(false);
  });
  const auto found = FindObjectsOfType<Hooks>();
  // Only a and b count, because c is inactive. Index 1 must be b, as results follow creation
  // order.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], second);
  EXPECT_EQ(FindWithTag("Player"), &second->gameObject());
  Destroy(second->gameObject());
  EXPECT_EQ(FindWithTag("Player"), nullptr);  // on its way out already
  // No Step has run since Destroy, so the object still exists, but look-ups already leave it out.
  // Only a remains, as c is still inactive.
  EXPECT_EQ(FindObjectsOfType<Hooks>().size(), 1u);
}

// Templates that cannot deliver.
GameObject* BuildsThenFails(GameObject* parent, Trace* trace, bool throws) {
  GameObject& half = GameObject::Create("half", parent);
  // The hook is there to give the half-built object away if it ever wakes.
  half.AddComponent<Hooks>().trace = trace;
  if (throws) throw std::runtime_error("no lounger mesh");
  return nullptr;
}

TEST(Misuse, AFailingTemplateIsRefusedAndLeavesNothing) {
  Trace trace;
  test::HeadlessWorld world;
  world.Build([] {});
  struct Case {
    // Each case pairs a template with text that its single error line has to contain.
    Template t;
    std::string line;
  } cases[] = {
      {Template{}, "empty template"},
      {[&](GameObject* p) { return BuildsThenFails(p, &trace, false); }, "template"},
      {[&](GameObject* p) { return BuildsThenFails(p, &trace, true); }, "no lounger mesh"},
      {[](GameObject*) { return nullptr; }, "built no object"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count of one belongs to this template alone.
    world.log().Clear();
    EXPECT_EQ(world.engine().Instantiate(c.t), nullptr);
    EXPECT_EQ(world.log().ErrorCount(), 1) << c.line;
    EXPECT_TRUE(world.log().Contains(c.line)) << c.line;
  }
  // Checked before any Step: the half-built objects must be gone when Instantiate returns, not at
  // the end of a later frame.
  EXPECT_TRUE(world.engine().objects().empty());
  EXPECT_TRUE(trace.empty());  // nothing it built ever woke
  world.Step();
}

TEST(Misuse, LookupsThroughADestroyedReference) {
  test::HeadlessWorld world;
  Ref<GameObject> towel;
  Ref<Hooks> hooks;
  world.Build([&] {
    GameObject& t = world.Object("towel");
    hooks = t.AddComponent<Hooks>();
    towel = t;
  });
  EXPECT_EQ(towel.GetComponent<Hooks>(), hooks.get());
  Destroy(*towel);
  world.Step();
  // From here on only the look-ups below can add to the count. Testing the reference or asking
  // destroyed() must log nothing; the two GetComponent calls through dead references log one line
  // each.
  world.log().Clear();
  EXPECT_FALSE(towel);
  EXPECT_TRUE(towel.destroyed());
  EXPECT_EQ(towel.GetComponent<Hooks>(), nullptr);
  EXPECT_EQ(hooks.GetComponentInChildren<Transform>(), nullptr);
  EXPECT_EQ(world.log().ErrorCount(), 2);
  EXPECT_TRUE(world.log().Contains("destroyed object 'towel'"));
  // An empty reference is not a destroyed one: no line.
  EXPECT_EQ(Ref<GameObject>().GetComponent<Hooks>(), nullptr);
  EXPECT_EQ(world.log().ErrorCount(), 2);
}

// The world is built inside the death statement, so the process that dies has its own. Reading the
// name through the dead reference has to end the process before Log::Error gets its argument.
TEST(MisuseDeathTest, UsingADestroyedObjectStopsWithAMessage) {
  // The threadsafe style runs the test binary afresh for the child process instead of carrying on
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        test::HeadlessWorld world;
        Ref<GameObject> towel = world.Object("towel");
        Destroy(*towel);
        world.Step();
        Log::Error(towel->name);
      },
      "destroyed object 'towel'");
}

// Tears its surroundings apart while it is destroyed.
struct Wrecker : Behaviour {
  Ref<GameObject> child;
  Ref<GameObject> outsider;
  void OnDestroy() override {
    // Destroys an object whose destruction is already under way, which must not start a second
    // teardown.
    Destroy(gameObject());
    if (child) {
      Destroy(*child);
      child->transform().SetParent(nullptr);
      GameObject::Create("orphan", &*child);
    }
    // Tries to hang a living object under a dying one. The move has to be refused, or the outsider
    // would go down with its new parent.
    if (outsider) outsider->transform().SetParent(&transform());
    StartRoutine(Never());
  }
  Routine Never() { co_await WaitForNextFrame{}; }
};

TEST(Misuse, DestroysAndMovesDuringATeardownAreSafe) {
  test::HeadlessWorld world;
  Ref<GameObject> parent, child, outsider;
  world.Build([&] {
    parent = world.Object("parent");
    child = world.Object("child", &*parent);
    outsider = world.Object("outsider");
    auto& w = child->AddComponent<Wrecker>();
    // This Wrecker's child is its own object, so it moves itself and creates an object under
    // itself while dying. The parent's Wrecker below aims at the same child, so both teardowns
    // interfere with it.
    w.child = child;
    w.outsider = outsider;
    parent->AddComponent<Wrecker>().child = child;
  });
  Destroy(*parent);
  world.Step(2);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  ASSERT_TRUE(outsider);
  EXPECT_EQ(outsider->transform().parent(), nullptr);
  // The orphan was made at the root instead of under the dying child.
  GameObject* orphan = world.engine().Find("orphan");
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->transform().parent(), nullptr);
  // A lower bound, because two Wreckers run and each can have several calls refused.
  EXPECT_GE(world.log().ErrorCount(), 3);
}

TEST(Misuse, ATouchPastTheListIsEmpty) {
  test::HeadlessWorld world;
  world.input().PointerDown({10, 20});
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
  // One pointer is down, so index 1 is past the end. It yields a default touch and the only error
  // line; index 0 logs nothing.
  EXPECT_EQ(Input::GetTouch(1).position, Vector2());
  EXPECT_EQ(world.log().ErrorCount(), 1);
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

struct Faulty : Behaviour {
  int updates = 0;
  void Start() override { throw std::runtime_error("no seat"); }
  void Update() override {
    // Counted before the throw, so the number shows how often the hook was entered, not how often
    // it finished.
    ++updates;
    throw std::runtime_error("no towel");
  }
};
struct Healthy : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(Misuse, AThrowingHookCostsOnlyItsOwnCall) {
  test::HeadlessWorld world;
  Faulty* faulty = nullptr;
  Healthy* healthy = nullptr;
  world.Build([&] {
    faulty = &world.Object("faulty").AddComponent<Faulty>();
    healthy = &world.Object("healthy").AddComponent<Healthy>();
  });
  // Over two frames Start fails once and is not tried again, while Update is still called, and
  // fails, in both. Healthy must get both of its updates regardless.
  world.Step(2);
  EXPECT_EQ(faulty->updates, 2);
  EXPECT_EQ(healthy->updates, 2);
  EXPECT_EQ(world.log().Count("Start of 'faulty' failed: no seat"), 1);
  EXPECT_EQ(world.log().Count("Update of 'faulty' failed: no towel"), 2);
}

}  // namespace
}  // namespace lido
