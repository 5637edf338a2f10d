#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/moving_obstacle.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// Walks from one random spot of the beach to the next, for ever.
struct Stroller : PathAgent {
  float halfSide = 28.f;
  void OnTargetReached() override {
    destination = {Random::Range(-halfSide, halfSide), 0.f, Random::Range(-halfSide, halfSide)};
  }
};

// A square beach with obstacles in rows, one every 5 x 6 m: 60 x 60 m with 80 of them, or as
// many rows and columns more as a larger side holds.
void BuildBeach(Engine& engine, float side = 60.f) {
  NavGraph& graph = NavGraph::Get(engine);
  graph.walkableAreas = {{{0.f, 0.f, 0.f}, {side, 0.f, side}}};
  const float first = 6.f - side * 0.5f;
  const int columns = static_cast<int>((side - 10.f) / 5.f), rows = static_cast<int>((side - 10.f) / 6.f);
  for (int i = 0; i < columns * rows; ++i) {
    GameObject& obstacle = engine.CreateObject("obstacle");
    obstacle.transform().localPosition = {first + 5.f * static_cast<float>(i % columns), 0.4f,
                                          first + 6.f * static_cast<float>(i / columns)};
    obstacle.transform().SetLocalEulerAngles({0.f, static_cast<float>(i % 3) * 15.f, 0.f});
    obstacle.AddComponent<BoxCollider>().size = {1.f, 0.8f, 2.2f};
    obstacle.AddComponent<NavObstacle>();
  }
}

// Agents strolling over a beach of the given side, two seconds into their walk, with whatever
// else the scene should hold.
std::vector<Stroller*> Strollers(Engine& engine, int count, float side, const std::function<void()>& alsoBuild = {}) {
  std::vector<Stroller*> agents;
  engine.LoadScene([&] {
    BuildBeach(engine, side);
    if (alsoBuild) alsoBuild();
    for (int i = 0; i < count; ++i) {
      GameObject& walker = engine.CreateObject("walker");
      auto& agent = walker.AddComponent<Stroller>();
      agent.halfSide = side * 0.5f - 2.f;
      walker.transform().localPosition = {Random::Range(-agent.halfSide, agent.halfSide), 0.f,
                                          Random::Range(-agent.halfSide, agent.halfSide)};
      agent.maxSpeed = 3.f;
      agent.OnTargetReached();
      agents.push_back(&agent);
    }
  });
  NavGraph::Get(engine).Scan();
  for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60.f);
  return agents;
}

void CountWalking(benchmark::State& state, const std::vector<Stroller*>& agents) {
  int walking = 0;
  for (const Stroller* a : agents) walking += a->velocity().sqrMagnitude() > 0.01f;
  state.counters["walking"] = walking;
}

// The argument is the voxel size in centimetres.
void BM_NavRescan_Club(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  engine.LoadScene([&] { BuildBeach(engine); });
  NavGraph& graph = NavGraph::Get(engine);
  graph.cellSize = static_cast<float>(state.range(0)) / 100.f;
  for (auto _ : state) benchmark::DoNotOptimize(graph.Scan());
  state.counters["polygons"] = static_cast<double>(graph.polygonCount());
}
BENCHMARK(BM_NavRescan_Club)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

// An obstacle added or moved between two scans: only the tiles under it are built again.
void BM_NavRescan_OneObstacleMoved(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  engine.LoadScene([&] { BuildBeach(engine); });
  NavGraph& graph = NavGraph::Get(engine);
  graph.Scan();
  Transform& obstacle = engine.FindObjectsOfType<NavObstacle>().front()->transform();
  float shift = 0.f;
  for (auto _ : state) {
    shift = shift > 0.f ? 0.f : 1.f;
    obstacle.localPosition.x = -24.f + shift;
    benchmark::DoNotOptimize(graph.Scan());
  }
  state.counters["polygons"] = static_cast<double>(graph.polygonCount());
}
BENCHMARK(BM_NavRescan_OneObstacleMoved)->Unit(benchmark::kMillisecond);

// The first scan of a level, every tile built: what loading the club costs.
void BM_NavScan_FirstOfLevel(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  engine.LoadScene([&] { BuildBeach(engine); });
  const std::vector<NavArea> areas = NavGraph::Get(engine).walkableAreas;
  size_t polygons = 0;
  for (auto _ : state) {
    NavGraph fresh;
    fresh.walkableAreas = areas;
    benchmark::DoNotOptimize(fresh.Scan());
    polygons = fresh.polygonCount();
  }
  state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_NavScan_FirstOfLevel)->Unit(benchmark::kMillisecond);

void BM_NavAgents_120(benchmark::State& state) {
  LogCapture quiet;
  Random::InitState(11);
  Engine engine;
  const std::vector<Stroller*> agents = Strollers(engine, 120, 60.f);
  const FrameAllocations allocations;
  for (auto _ : state) engine.Frame(1.f / 60.f);
  allocations.Report(state);
  CountWalking(state, agents);
}
BENCHMARK(BM_NavAgents_120)->Unit(benchmark::kMicrosecond);

// The club's crowd: of 120 agents a third lie stopped where they are, as guests on loungers, and
// a character walks a circle through the others, who steer round it and make way.
void BM_NavAgents_StoppedAndACharacter(benchmark::State& state) {
  LogCapture quiet;
  Random::InitState(11);
  Engine engine;
  Transform* character = nullptr;
  const std::vector<Stroller*> agents = Strollers(engine, 120, 60.f, [&] {
    GameObject& player = engine.CreateObject("character");
    player.AddComponent<MovingObstacle>();
    character = &player.transform();
  });
  for (size_t i = 0; i < agents.size(); i += 3) agents[i]->isStopped = true;
  constexpr float kCircle = 12.f, kSpeed = 4.f, kFrame = 1.f / 60.f;
  float angle = 0.f;
  const FrameAllocations allocations;
  for (auto _ : state) {
    angle += kSpeed / kCircle * kFrame;
    character->localPosition = {kCircle * std::cos(angle), 0.f, kCircle * std::sin(angle)};
    engine.Frame(kFrame);
  }
  allocations.Report(state);
  CountWalking(state, agents);
}
BENCHMARK(BM_NavAgents_StoppedAndACharacter)->Unit(benchmark::kMicrosecond);

// As many agents per square metre as above on a beach whose area grows with them: a frame
// should cost the same per agent at every size.
void BM_NavAgents_SameCrowding(benchmark::State& state) {
  LogCapture quiet;
  Random::InitState(11);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  const std::vector<Stroller*> agents = Strollers(engine, count, 60.f * std::sqrt(static_cast<float>(count) / 120.f));
  const FrameAllocations allocations;
  for (auto _ : state) engine.Frame(1.f / 60.f);
  allocations.Report(state);
  CountWalking(state, agents);
  state.counters["perAgent"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavAgents_SameCrowding)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
