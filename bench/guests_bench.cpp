#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_graph.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/guests/client_manager.h"
#include "game/guests/seat.h"
#include "game/level/effects_prefab.h"
#include "game/level/guest_prefab.h"
#include "game/level/lounger_prefab.h"
#include "game/level/washing_machine_prefab.h"
#include "bench/trigger_matrix.h"
#include "tests/support/club_kit.h"

namespace lido {
namespace {

// One frame of a busy club: 40 loungers, 60 guests on visits (40 chilling, the rest looking
// for a lounger or wandering), 200 money pieces thrown and the machine washing.
void BM_Frame_BusyClub(benchmark::State& state) {
  QuietLog quiet;
  Random::InitState(5);
  Engine engine;
  std::vector<Seat*> seats;
  ClientManager* spawner = nullptr;
  WashingMachine* machine = nullptr;
  // The level's trigger matrix: money meets only the collector, guests meet loungers and
  // nobody else; the rest of the pairs never report.
  OnlyTriggers(engine, Layers::Money, {Layers::Default});
  OnlyTriggers(engine, Layers::Guest, {Layers::Seat});
  engine.LoadScene([&] {
    NavGraph::Get(engine).walkableAreas.push_back({{0.f, -0.5f, 0.f}, {70.f, 1.f, 70.f}});
    Settings& settings = test::ClubKit::MakeSettings();
    settings.minClientTime = 1000.f;
    settings.maxClientTime = 1000.f;
    Instantiate(ParticlePoolPrefab());
    for (int i = 0; i < 40; ++i) {
      GameObject* lounger = Instantiate(LoungerPrefab());
      lounger->transform().localPosition = {-22.5f + 5.f * static_cast<float>(i % 10), 0.f,
                                            5.f + 6.f * static_cast<float>(i / 10)};
      seats.push_back(lounger->GetComponent<Seat>());
    }
    GameObject& tableObject = engine.CreateObject("Table");
    tableObject.AddComponent<CleanTowelsTable>();
    machine = Instantiate(WashingMachinePrefab({.washingTime = 1e6f, .capacity = 3}))->GetComponent<WashingMachine>();
    machine->transform().localPosition = {20.f, 0.f, -10.f};
    spawner = &engine.CreateObject("Guests").AddComponent<ClientManager>();
    spawner->clientsPrefabs = {GuestPrefab(GuestLookA()), GuestPrefab(GuestLookB()), GuestPrefab(GuestLookC())};
    spawner->poolSize = 20;
    spawner->maxStressClients = -1000;  // the benchmark sends its own guests
    auto point = [&](Vector3 at) {
      GameObject& p = engine.CreateObject("Point");
      p.transform().localPosition = at;
      return &p;
    };
    spawner->startPosition = point({0.f, 0.f, -25.f});
    spawner->goHomePosition = point({0.f, 0.f, -30.f});
    spawner->noSeatsTargets = {point({-25.f, 0.f, -5.f}), point({25.f, 0.f, -5.f})};
  });
  NavGraph::Get(engine).Scan();
  for (Seat* seat : seats) seat->ChangeState(Seat::currentState::available);
  for (int i = 0; i < 60; ++i) {
    spawner->SpawnOneClient();
    engine.Frame(1.f / 60.f);
  }
  for (int i = 0; i < 200; ++i)
    seats[i % 40]->SetMoneyOnPosition(seats[i % 40]->transform().position() + Vector3{0.f, 1.f, 1.f});
  machine->ChangeState(WashingMachine::CurrentState::washing);
  for (int i = 0; i < 600; ++i) engine.Frame(1.f / 60.f);  // walk in and sit down
  for (auto _ : state) {
    engine.Frame(1.f / 60.f);
    // Keep money flying: a piece rethrown every frame.
    seats[static_cast<size_t>(engine.time().frameCount % 40)]->SetMoneyOnPosition({0.f, 1.f, 0.f});
  }
  int chilling = 0;
  for (Seat* seat : seats) chilling += seat->mCurrentState == Seat::currentState::occupied ? 1 : 0;
  state.counters["occupied"] = chilling;
}
BENCHMARK(BM_Frame_BusyClub)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
