#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/box_collider.h"

namespace lido {
namespace {

// Walks from one random spot of the beach to the next, for ever.
struct Stroller : PathAgent {
  void OnTargetReached() override { destination = {Random::Range(-28.f, 28.f), 0.f, Random::Range(-28.f, 28.f)}; }
};

// A 60 x 60 m beach with 80 loungers and parasols in rows.
void BuildBeach(Engine& engine) {
  NavGraph& graph = NavGraph::Get(engine);
  graph.walkableAreas = {{{0.f, 0.f, 0.f}, {60.f, 0.f, 60.f}}};
  for (int i = 0; i < 80; ++i) {
    GameObject& lounger = engine.CreateObject("lounger");
    lounger.transform().localPosition = {-24.f + 5.f * static_cast<float>(i % 10), 0.4f,
                                         -24.f + 6.f * static_cast<float>(i / 10)};
    lounger.transform().SetLocalEulerAngles({0.f, static_cast<float>(i % 3) * 15.f, 0.f});
    lounger.AddComponent<BoxCollider>().size = {1.f, 0.8f, 2.2f};
    lounger.AddComponent<NavObstacle>();
  }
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

// A lounger bought or moved between two scans: only the tiles under it are built again.
void BM_NavRescan_OneLoungerMoved(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  engine.LoadScene([&] { BuildBeach(engine); });
  NavGraph& graph = NavGraph::Get(engine);
  graph.Scan();
  Transform& lounger = engine.FindObjectsOfType<NavObstacle>().front()->transform();
  float shift = 0.f;
  for (auto _ : state) {
    shift = shift > 0.f ? 0.f : 1.f;
    lounger.localPosition.x = -24.f + shift;
    benchmark::DoNotOptimize(graph.Scan());
  }
  state.counters["polygons"] = static_cast<double>(graph.polygonCount());
}
BENCHMARK(BM_NavRescan_OneLoungerMoved)->Unit(benchmark::kMillisecond);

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
  std::vector<Stroller*> agents;
  engine.LoadScene([&] {
    BuildBeach(engine);
    for (int i = 0; i < 120; ++i) {
      GameObject& guest = engine.CreateObject("guest");
      guest.transform().localPosition = {Random::Range(-28.f, 28.f), 0.f, Random::Range(-28.f, 28.f)};
      auto& agent = guest.AddComponent<Stroller>();
      agent.maxSpeed = 3.f;
      agent.OnTargetReached();
      agents.push_back(&agent);
    }
  });
  NavGraph::Get(engine).Scan();
  for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60.f);
  for (auto _ : state) engine.Frame(1.f / 60.f);
  int walking = 0;
  for (const Stroller* a : agents) walking += a->velocity().sqrMagnitude() > 0.01f;
  state.counters["walking"] = walking;
}
BENCHMARK(BM_NavAgents_120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
