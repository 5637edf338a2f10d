/*
 * Measures four engine costs: a frame that updates 10,000 components, a frame that resumes 10,000
 * coroutines, a component look-up by base type, and a search for all objects of a type. Each
 * benchmark builds its scene in its own engine before the timed loop, so only the loop body
 * counts. The two look-up benchmarks share a scene builder and differ in the number of objects.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/engine_names.h"

namespace lido {
namespace {

struct Ticker : Behaviour {
  float value = 0.f;
  void Update() override { value += Time::deltaTime(); }
};

struct Waiter : Behaviour {
  int resumes = 0;
  void Start() override { StartRoutine(Loop()); }
  Routine Loop() {
    const WaitForEndOfFrame endOfFrame;
    while (true) {
      ++resumes;
      // Without this suspension the endless loop would never hand control back to the engine.
      co_await endOfFrame;
    }
  }
};

void BM_Frame_10kBehaviours(benchmark::State& state) {
  Engine engine;
  engine.LoadScene([&] {
    for (int i = 0; i < 10000; ++i) engine.CreateObject("ticker").AddComponent<Ticker>();
  });
  // Run outside the timed loop so that first-frame work stays out of the figure.
  engine.Frame(1.f / 60.f);
  for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_Frame_10kBehaviours)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume_10k(benchmark::State& state) {
  Engine engine;
  engine.LoadScene([&] {
    for (int i = 0; i < 10000; ++i) engine.CreateObject("waiter").AddComponent<Waiter>();
  });
  engine.Frame(1.f / 60.f);
  for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_RoutineResume_10k)->Unit(benchmark::kMicrosecond);

// A scene shaped like the club's: objects with a handful of components each, where a look-up
// by a base type has to pass the others first.
struct Part : Component {};
struct Trim : Part {};
struct Handle : Part {};
struct Seat : Component {};
struct FoldingSeat : Seat {};

void BuildLookUpScene(Engine& engine, int objects) {
  engine.LoadScene([&] {
    for (int i = 0; i < objects; ++i) {
      GameObject& o = engine.CreateObject("lounger");
      o.AddComponent<Ticker>();
      o.AddComponent<Trim>();
      o.AddComponent<Handle>();
      o.AddComponent<Trim>();
      // With 100 objects, 25 get a seat (0, 4, 8 and so on) and 75 do not, so both hits and misses
      // are measured.
      if (i % 4 == 0) o.AddComponent<FoldingSeat>();
    }
  });
}

void BM_GetComponent_ByBase(benchmark::State& state) {
  Engine engine;
  BuildLookUpScene(engine, 100);
  const auto& objects = engine.objects();
  for (auto _ : state) {
    for (GameObject* o : objects) benchmark::DoNotOptimize(o->GetComponent<Seat>());
  }
  // An item is one object, so the reported rate is per look-up, not per pass over the scene.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_GetComponent_ByBase);

// A type without a registry of its own is looked for among all components.
void BM_FindObjectsOfType_Scan(benchmark::State& state) {
  Engine engine;
  BuildLookUpScene(engine, 500);
  std::vector<Seat*> found;
  for (auto _ : state) {
    engine.FindObjectsOfType(found);
    benchmark::DoNotOptimize(found.data());
  }
  // 500 objects hold 125 folding seats, a quick check on what the search returned.
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_FindObjectsOfType_Scan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
