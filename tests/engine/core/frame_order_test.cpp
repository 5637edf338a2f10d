#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine_module.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using Trace = std::vector<std::string>;

std::string Stamp(const std::string& what) { return std::to_string(Time::frameCount()) + " " + what; }

// Records every hook and the point at which each kind of wait resumes.
struct Probe : Behaviour {
  Trace* trace = nullptr;
  bool waits = false;
  void Record(const std::string& what) { trace->push_back(Stamp(name + "." + what)); }

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override {
    Record("Start");
    if (!waits) return;
    StartRoutine(Every(WaitForFixedUpdate{}, "fixed"));
    StartRoutine(Every(WaitForNextFrame{}, "next"));
    StartRoutine(Every(WaitForEndOfFrame{}, "end"));
  }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

  template <class Wait>
  Routine Every(Wait wait, std::string label) {
    while (true) {
      co_await wait;
      Record(label);
    }
  }
};

struct PhaseModule : EngineModule {
  Trace* trace = nullptr;
  void PhysicsStep(float) override { trace->push_back(Stamp("physics")); }
  void BeforeUpdate() override { trace->push_back(Stamp("beforeUpdate")); }
  void Render() override { trace->push_back(Stamp("render")); }
};

Probe& AddProbe(GameObject& object, Trace& trace, bool waits = false) {
  auto& probe = object.AddComponent<Probe>();
  probe.name = object.name;
  probe.trace = &trace;
  probe.waits = waits;
  return probe;
}

// A probe made through a template, so that it is wired before it wakes.
GameObject* SpawnProbe(Trace& trace, const std::string& name) {
  return Instantiate([&](GameObject* parent) {
    GameObject& object = GameObject::Create(name, parent);
    AddProbe(object, trace);
    return &object;
  });
}

Trace FramePart(const Trace& trace, int frame) {
  Trace out;
  const std::string prefix = std::to_string(frame) + " ";
  for (const auto& line : trace) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  }
  return out;
}

TEST(FrameOrder, OneFrameRunsItsPhasesInOrder) {
  Trace trace;  // outlives the world, which records its last hooks on the way out
  test::HeadlessWorld world;
  world.engine().AddModule<PhaseModule>().trace = &trace;
  world.Build([&] { AddProbe(world.Object("a"), trace, true); });
  EXPECT_EQ(trace, (Trace{"0 a.Awake", "0 a.OnEnable"}));

  // At a 0.02 s frame every frame holds exactly one physics step.
  world.Step(2, 0.02f);
  // Waits begun in Start resume in the same frame where their moment still lies ahead.
  EXPECT_EQ(FramePart(trace, 1), (Trace{"a.Start", "a.FixedUpdate", "physics", "a.fixed", "beforeUpdate", "a.Update",
                                        "a.LateUpdate", "render", "a.end"}));
  EXPECT_EQ(FramePart(trace, 2), (Trace{"a.FixedUpdate", "physics", "a.fixed", "beforeUpdate", "a.Update", "a.next",
                                        "a.LateUpdate", "render", "a.end"}));
}

TEST(FrameOrder, SceneLoadWakesObjectByObjectAfterEverythingExists) {
  Trace trace;  // outlives the world, which records its last hooks on the way out
  test::HeadlessWorld world;
  world.Build([&] {
    GameObject& first = world.Object("first");
    AddProbe(first, trace);
    AddProbe(world.Object("second"), trace);
    AddProbe(first, trace).name = "first2";  // added last, but on the first object
    EXPECT_TRUE(trace.empty());
  });
  EXPECT_EQ(trace, (Trace{"0 first.Awake", "0 first.OnEnable", "0 first2.Awake", "0 first2.OnEnable", "0 second.Awake",
                          "0 second.OnEnable"}));
}

TEST(FrameOrder, StartRunsBeforeTheFirstFixedUpdateAndUpdate) {
  Trace trace;  // outlives the world, which records its last hooks on the way out
  test::HeadlessWorld world;
  world.Build([] {});
  world.Step(1, 0.02f);
  // Made between frames: woken at once, started in the next physics step.
  SpawnProbe(trace, "late");
  world.Step(1, 0.02f);
  EXPECT_EQ(trace, (Trace{"1 late.Awake", "1 late.OnEnable", "2 late.Start", "2 late.FixedUpdate", "2 late.Update",
                          "2 late.LateUpdate"}));

  // Without a physics step in its first frame, Start comes with the pending ones before the
  // frame's Updates.
  trace.clear();
  SpawnProbe(trace, "slow");
  world.Step(1, 0.01f);
  EXPECT_EQ(FramePart(trace, 3),
            (Trace{"slow.Start", "late.Update", "slow.Update", "late.LateUpdate", "slow.LateUpdate"}));
}

// Spawns a probe during Update and destroys a victim in the same phase.
struct Spawner : Behaviour {
  Trace* trace = nullptr;
  Ref<GameObject> victim;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    SpawnProbe(*trace, "spawned");
    Destroy(*victim);
    trace->push_back(Stamp("victim alive in Update: " + std::string(victim ? "yes" : "no")));
  }
};

TEST(FrameOrder, ObjectsMadeOrDestroyedDuringAPhase) {
  Trace trace;  // outlives the world, which records its last hooks on the way out
  test::HeadlessWorld world;
  Spawner* spawner = nullptr;
  Ref<GameObject> victim;
  world.Build([&] {
    spawner = &world.Object("spawner").AddComponent<Spawner>();
    GameObject& v = world.Object("victim");
    AddProbe(v, trace);
    victim = v;
  });
  spawner->trace = &trace;
  spawner->victim = victim;
  trace.clear();
  world.Step(2, 0.01f);  // no physics step in the first frame

  // The victim finishes the frame's update phase and goes before the frame ends; the newcomer
  // wakes at once and joins in from the next frame.
  EXPECT_EQ(FramePart(trace, 1),
            (Trace{"victim.Start", "spawned.Awake", "spawned.OnEnable", "victim alive in Update: yes", "victim.Update",
                   "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
  EXPECT_EQ(FramePart(trace, 2),
            (Trace{"spawned.Start", "spawned.FixedUpdate", "spawned.Update", "spawned.LateUpdate"}));
  EXPECT_FALSE(victim);
}

// Wakes a pooled object and spawns a newcomer during its Update, as a purchase does.
struct Waker : Behaviour {
  Trace* trace = nullptr;
  GameObject* pooled = nullptr;
  void Update() override {
    if (Time::frameCount() != 2) return;
    pooled->SetActive(true);
    SpawnProbe(*trace, "spawned");
  }
};

TEST(FrameOrder, ABehaviourWakingLateRunsInCreationOrder) {
  Trace trace;
  test::HeadlessWorld world;
  world.Build([&] {
    Waker& waker = world.Object("waker").AddComponent<Waker>();
    waker.trace = &trace;
    GameObject& pooled = world.Object("pooled");
    AddProbe(pooled, trace);
    pooled.SetActive(false);
    waker.pooled = &pooled;
    AddProbe(world.Object("middle"), trace);
  });
  world.Step(1, 0.02f);
  trace.clear();
  world.Step(2, 0.02f);
  // Woken in the Update phase, neither runs its Update there: both start in the next frame and
  // from then on the older one runs before the middle one, the newcomer last.
  EXPECT_EQ(FramePart(trace, 2), (Trace{"middle.FixedUpdate", "pooled.Awake", "pooled.OnEnable", "spawned.Awake",
                                        "spawned.OnEnable", "middle.Update", "middle.LateUpdate"}));
  EXPECT_EQ(FramePart(trace, 3), (Trace{"pooled.Start", "spawned.Start", "pooled.FixedUpdate", "middle.FixedUpdate",
                                        "spawned.FixedUpdate", "pooled.Update", "middle.Update", "spawned.Update",
                                        "pooled.LateUpdate", "middle.LateUpdate", "spawned.LateUpdate"}));

  // Put back in the pool and taken out again, it keeps its place.
  GameObject* pooled = world.engine().Find("pooled");
  pooled->SetActive(false);
  world.Step(1, 0.02f);
  pooled->SetActive(true);
  trace.clear();
  world.Step(1, 0.02f);
  EXPECT_EQ(FramePart(trace, 5),
            (Trace{"pooled.FixedUpdate", "middle.FixedUpdate", "spawned.FixedUpdate", "pooled.Update", "middle.Update",
                   "spawned.Update", "pooled.LateUpdate", "middle.LateUpdate", "spawned.LateUpdate"}));
}

TEST(FrameOrder, PhysicsStepsPerFrame) {
  struct Case {
    float dt;
    std::vector<int> steps;  // physics steps in each of the first frames
  } cases[] = {
      {0.02f, {1, 1, 1, 1}},
      {0.01f, {0, 1, 0, 1}},
      {1.f / 60.f, {0, 1, 1, 1, 1, 1, 0, 1}},  // five steps in six frames
      {0.05f, {2, 3, 2, 3}},
      {1.f, {16, 17, 17, 16}},  // the frame is cut to a third of a second
      {0.f, {0, 0}},
  };
  for (const Case& c : cases) {
    Trace trace;
    test::HeadlessWorld world;
    world.engine().AddModule<PhaseModule>().trace = &trace;
    world.Build([] {});
    std::vector<int> steps;
    for (size_t f = 0; f < c.steps.size(); ++f) {
      trace.clear();
      world.Step(1, c.dt);
      steps.push_back(static_cast<int>(std::count(trace.begin(), trace.end(), Stamp("physics"))));
    }
    EXPECT_EQ(steps, c.steps) << "dt " << c.dt;
  }
}

struct OnlyLate : Behaviour {
  int lates = 0;
  void LateUpdate() override { ++lates; }
};
struct Derived : OnlyLate {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(FrameOrder, HooksABehaviourLeavesOutDoNotStopTheOthers) {
  test::HeadlessWorld world;
  OnlyLate* late = nullptr;
  Derived* derived = nullptr;
  world.Build([&] {
    late = &world.Object("late").AddComponent<OnlyLate>();
    derived = &world.Object("derived").AddComponent<Derived>();
  });
  world.Step(3, 0.02f);
  late->SetEnabled(false);
  world.Step(1, 0.02f);
  late->SetEnabled(true);
  world.Step(2, 0.02f);
  EXPECT_EQ(late->lates, 5);
  EXPECT_EQ(derived->lates, 6);
  EXPECT_EQ(derived->updates, 6);
}

// A behaviour that reads the clocks in each phase.
struct ClockReader : Behaviour {
  std::vector<float> fixedDeltas, updateDeltas, fixedTimes;
  void FixedUpdate() override {
    fixedDeltas.push_back(Time::deltaTime());
    fixedTimes.push_back(Time::time());
  }
  void Update() override { updateDeltas.push_back(Time::deltaTime()); }
};

TEST(FrameOrder, PhysicsPhaseReadsTheFixedClock) {
  test::HeadlessWorld world;
  ClockReader* clock = nullptr;
  world.Build([&] { clock = &world.Object("clock").AddComponent<ClockReader>(); });
  world.Step(1, 0.05f);
  ASSERT_EQ(clock->fixedDeltas.size(), 2u);
  EXPECT_FLOAT_EQ(clock->fixedDeltas[0], 0.02f);
  EXPECT_FLOAT_EQ(clock->fixedTimes[0], 0.02f);
  EXPECT_FLOAT_EQ(clock->fixedTimes[1], 0.04f);
  EXPECT_FLOAT_EQ(clock->updateDeltas.at(0), 0.05f);
  EXPECT_FLOAT_EQ(Time::time(), 0.05f);
  EXPECT_EQ(Time::frameCount(), 1);

  // Time stands still at scale 0 while real time goes on.
  Time::SetTimeScale(0.f);
  world.Step(3, 0.05f);
  EXPECT_FLOAT_EQ(Time::time(), 0.05f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  EXPECT_EQ(clock->fixedDeltas.size(), 2u);
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

// A module that adds another from inside the physics phase, as a canvas woken by a trigger adds
// the event system: the newcomer joins from the next phase, and nothing walks freed memory.
struct AddingModule : EngineModule {
  Engine* engine = nullptr;
  int added = 0;
  void PhysicsStep(float) override {
    for (int i = 0; i < 8; ++i, ++added) engine->AddModule<EngineModule>();
  }
};

TEST(FrameOrder, ModulesAddedDuringAPhaseJoinFromTheNextOne) {
  test::HeadlessWorld world;
  auto& adder = world.engine().AddModule<AddingModule>();
  adder.engine = &world.engine();
  world.Step(3, 0.02f);
  EXPECT_EQ(adder.added, 24);
}

}  // namespace
}  // namespace lido
