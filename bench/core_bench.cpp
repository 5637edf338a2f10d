#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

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
      co_await endOfFrame;
    }
  }
};

void BM_Frame_10kBehaviours(benchmark::State& state) {
  Engine engine;
  engine.LoadScene([&] {
    for (int i = 0; i < 10000; ++i) engine.CreateObject("ticker").AddComponent<Ticker>();
  });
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

}  // namespace
}  // namespace lido
