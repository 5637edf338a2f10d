#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_world.h"

namespace lido {
namespace {

using Trace = std::vector<std::string>;

std::string Stamp(const std::string& what) { return std::to_string(Time::frameCount()) + " " + what; }

struct Host : Behaviour {
  Trace* trace = nullptr;
  void Record(const std::string& what) { trace->push_back(Stamp(what)); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
};

struct RoutineFixture : ::testing::Test {
  Trace trace;
  test::HeadlessWorld world;
  Host* host = nullptr;
  void SetUp() override {
    world.Build([&] {
      host = &world.Object("host").AddComponent<Host>();
      host->trace = &trace;
    });
  }
  // The trace without the host's own hooks.
  Trace Marks() const {
    Trace out;
    for (const auto& line : trace) {
      if (line.find("Update") == std::string::npos) out.push_back(line);
    }
    return out;
  }
};

// The loading screen's pattern: three end-of-frame waits, then the work.
Routine AfterThreeFrames(Host& h) {
  const WaitForEndOfFrame endOfFrame;
  for (int i = 0; i < 3; ++i) co_await endOfFrame;
  h.Record("restore");
}

TEST_F(RoutineFixture, ThreeEndOfFrameWaitsActAtTheEndOfTheThirdFrame) {
  host->StartRoutine(AfterThreeFrames(*host));
  world.Step(4);
  EXPECT_EQ(trace, (Trace{"1 Update", "1 LateUpdate", "2 Update", "2 LateUpdate", "3 Update", "3 LateUpdate",
                          "3 restore", "4 Update", "4 LateUpdate"}));
}

Routine NextFrameTwice(Host& h) {
  h.Record("begin");
  co_await WaitForNextFrame{};
  h.Record("after next frame");
  co_await WaitForEndOfFrame{};
  h.Record("end of frame");
  co_await WaitForNextFrame{};
  h.Record("after next frame again");
}

struct StartsInUpdate : Behaviour {
  Host* host = nullptr;
  bool started = false;
  void Update() override {
    if (started) return;
    started = true;
    StartRoutine(NextFrameTwice(*host));
  }
};

TEST_F(RoutineFixture, NextFrameWaitsFromUpdateAndFromTheEndOfTheFrame) {
  world.Step(1);
  auto& starter = world.Object("starter").AddComponent<StartsInUpdate>();
  starter.host = host;
  world.Step(3);
  // Begun in Update of frame 2, it resumes after the Updates of frame 3; begun at the end of
  // frame 3, it resumes after the Updates of frame 4: both before that frame's LateUpdate.
  EXPECT_EQ(trace,
            (Trace{"1 Update", "1 LateUpdate", "2 Update", "2 begin", "2 LateUpdate", "3 Update", "3 after next frame",
                   "3 LateUpdate", "3 end of frame", "4 Update", "4 after next frame again", "4 LateUpdate"}));
}

Routine WaitThen(Host& h, float seconds, bool realtime) {
  if (realtime) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  h.Record("done");
}

TEST_F(RoutineFixture, SecondsWaitsAtASixtiethOfASecond) {
  struct Case {
    float seconds;
    bool realtime;
    float timeScale;
    int frame;  // frame in which it resumes, when started in frame 1
  } cases[] = {
      {0.f, false, 1.f, 2}, {0.05f, false, 1.f, 4}, {0.1f, false, 1.f, 7},   {1.f, false, 1.f, 61},
      {0.1f, true, 1.f, 7}, {0.1f, true, 0.f, 7},   {0.1f, false, 0.5f, 13},
  };
  for (const Case& c : cases) {
    trace.clear();
    test::HeadlessWorld inner;
    Host* h = nullptr;
    inner.Build([&] {
      h = &inner.Object("h").AddComponent<Host>();
      h->trace = &trace;
    });
    inner.Step(1);
    Time::SetTimeScale(c.timeScale);
    h->StartRoutine(WaitThen(*h, c.seconds, c.realtime));
    int resumed = -1;
    for (int f = 0; f < 200 && resumed < 0; ++f) {
      inner.Step(1);
      for (const auto& line : trace) {
        if (line.ends_with(" done")) resumed = std::stoi(line);
      }
    }
    EXPECT_EQ(resumed, c.frame) << c.seconds << (c.realtime ? " s real" : " s") << " at scale " << c.timeScale;
  }
}

Routine Child(Host& h) {
  h.Record("child begins");
  co_await WaitForEndOfFrame{};
  h.Record("child ends");
}

Routine Parent(Host& h) {
  co_await Child(h);
  h.Record("parent goes on");
}

Routine Endless(Host& h, std::string label) {
  while (true) {
    h.Record(label);
    co_await WaitForNextFrame{};
  }
}

Routine WaitFor(Host& h, RoutineHandle other) {
  co_await other;
  h.Record("other ended");
}

TEST_F(RoutineFixture, WaitingForAnotherRoutine) {
  host->StartRoutine(Parent(*host));
  world.Step(1);
  EXPECT_EQ(Marks(), (Trace{"0 child begins", "1 child ends", "1 parent goes on"}));

  // A stopped routine releases its waiter at the next frame.
  trace.clear();
  RoutineHandle endless = host->StartRoutine(Endless(*host, "tick"));
  host->StartRoutine(WaitFor(*host, endless));
  world.Step(1);
  host->StopRoutine(endless);
  EXPECT_FALSE(endless.IsRunning());
  world.Step(2);
  EXPECT_EQ(Marks(), (Trace{"1 tick", "2 tick", "3 other ended"}));
  EXPECT_EQ(host->runningRoutineCount(), 0u);
}

Routine WaitThenWaitAgain(Host& h, RoutineHandle first, RoutineHandle second) {
  co_await first;
  h.Record("first ended");
  co_await second;
  h.Record("second ended");
}

// Several routines waiting for one wake in the order they began to wait; one stopped meanwhile
// stays asleep, and one woken can at once wait for something else.
TEST_F(RoutineFixture, WaitersOfOneRoutineWakeInOrder) {
  RoutineHandle child = host->StartRoutine(Child(*host));
  RoutineHandle later = host->StartRoutine(Endless(*host, "tick"));
  host->StartRoutine(WaitFor(*host, child));
  RoutineHandle stopped = host->StartRoutine(WaitFor(*host, child));
  host->StartRoutine(WaitThenWaitAgain(*host, child, later));
  host->StartRoutine(WaitFor(*host, child));
  host->StopRoutine(stopped);
  world.Step(1);
  EXPECT_EQ(Marks(), (Trace{"0 child begins", "0 tick", "1 tick", "1 child ends", "1 other ended", "1 first ended",
                            "1 other ended"}));
  trace.clear();
  host->StopRoutine(later);
  world.Step(1);
  EXPECT_EQ(Marks(), (Trace{"2 second ended"}));
  EXPECT_EQ(host->runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, StartRunsAtOnceToTheFirstWait) {
  const RoutineHandle h = host->StartRoutine(Child(*host));
  EXPECT_EQ(Marks(), (Trace{"0 child begins"}));
  EXPECT_TRUE(h.IsRunning());
  host->StopAllRoutines();
  EXPECT_FALSE(h.IsRunning());
  world.Step(2);
  EXPECT_EQ(Marks(), (Trace{"0 child begins"}));
}

struct Worker : Behaviour {
  int ticks = 0;
  RoutineHandle loop;
  void OnEnable() override { loop = StartRoutine(Loop()); }
  Routine Loop() {
    while (true) {
      ++ticks;
      co_await WaitForNextFrame{};
    }
  }
};

TEST_F(RoutineFixture, DeactivationStopsRoutinesAndDisablingDoesNot) {
  GameObject* parent = nullptr;
  Worker* worker = nullptr;
  world.Build([&] {
    parent = &world.Object("parent");
    worker = &world.Object("child", parent).AddComponent<Worker>();
  });
  world.Step(2);
  EXPECT_EQ(worker->ticks, 3);

  // A disabled behaviour's routines run on.
  worker->SetEnabled(false);
  world.Step(1);
  EXPECT_EQ(worker->ticks, 4);
  EXPECT_TRUE(worker->loop.IsRunning());
  worker->SetEnabled(true);  // OnEnable starts a second loop
  EXPECT_EQ(worker->runningRoutineCount(), 2u);

  // Deactivating an ancestor stops them all; activating it again does not bring them back.
  RoutineHandle first = worker->loop;
  parent->SetActive(false);
  EXPECT_EQ(worker->runningRoutineCount(), 0u);
  EXPECT_FALSE(first.IsRunning());
  const int ticks = worker->ticks;
  world.Step(2);
  EXPECT_EQ(worker->ticks, ticks);

  // Starting one while inactive is refused with a line in the log.
  world.log().Clear();
  EXPECT_FALSE(worker->StartRoutine(worker->Loop()).IsRunning());
  EXPECT_EQ(world.log().ErrorCount(), 1);
  EXPECT_TRUE(world.log().Contains("'child' is inactive"));
}

// A switch that turns another tree on and off with its own.
struct Switch : Behaviour {
  GameObject* other = nullptr;
  void OnEnable() override { other->SetActive(true); }
  void OnDisable() override { other->SetActive(false); }
};

struct TracedWorker : Worker {
  Trace* trace = nullptr;
  void OnEnable() override {
    trace->push_back(gameObject().name);
    Worker::OnEnable();
  }
};

// A hook that activates or deactivates another tree in the middle of an activation: both
// trees wake whole, in order, and going to sleep stops every routine of both.
TEST_F(RoutineFixture, ActivationsInsideActivationsWakeAndStopBothTrees) {
  std::vector<TracedWorker*> workers;
  GameObject* a = nullptr;
  world.Build([&] {
    a = &world.Object("a");
    a->SetActive(false);
    GameObject& b = world.Object("b");
    b.SetActive(false);
    a->AddComponent<Switch>().other = &b;
    for (auto [name, parent] : {std::pair{"a1", a}, {"b1", &b}, {"b2", &b}, {"a2", a}}) {
      workers.push_back(&world.Object(name, parent).AddComponent<TracedWorker>());
      workers.back()->trace = &trace;
    }
  });
  a->SetActive(true);
  EXPECT_EQ(trace, (Trace{"b1", "b2", "a1", "a2"}));
  for (const TracedWorker* w : workers) EXPECT_EQ(w->runningRoutineCount(), 1u) << w->gameObject().name;

  a->SetActive(false);
  for (const TracedWorker* w : workers) {
    EXPECT_EQ(w->runningRoutineCount(), 0u) << w->gameObject().name;
    EXPECT_FALSE(w->gameObject().activeInHierarchy()) << w->gameObject().name;
  }
}

// Routines that outlive nothing: a destroyed owner ends them, and a stop from inside the
// routine itself takes effect at its next wait.
struct SelfStopper : Behaviour {
  int after = 0;
  Routine Loop() {
    StopAllRoutines();
    ++after;  // the body runs on to its wait
    co_await WaitForNextFrame{};
    ++after;
  }
};

TEST_F(RoutineFixture, StopsFromInsideAndDestructionEndRoutines) {
  auto& stopper = world.Object("stopper").AddComponent<SelfStopper>();
  const RoutineHandle h = stopper.StartRoutine(stopper.Loop());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(stopper.after, 1);

  RoutineHandle endless = host->StartRoutine(Endless(*host, "tick"));
  RoutineHandle waiter = host->StartRoutine(WaitFor(*host, endless));
  Destroy(host->gameObject());
  world.Step(3);
  EXPECT_FALSE(endless.IsRunning());
  EXPECT_FALSE(waiter.IsRunning());
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "1 tick"), 1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "2 tick"), 0);
}

struct Thrower : Behaviour {
  Routine Fail() {
    co_await WaitForNextFrame{};
    throw std::runtime_error("towel missing");
  }
};

TEST_F(RoutineFixture, AnErrorEndsOnlyItsRoutine) {
  auto& thrower = world.Object("thrower").AddComponent<Thrower>();
  const RoutineHandle h = thrower.StartRoutine(thrower.Fail());
  world.log().Clear();
  world.Step(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(world.log().Contains("towel missing"));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "2 Update"), 1);
}

}  // namespace
}  // namespace lido
