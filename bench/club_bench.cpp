#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/bench_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/club/clean_towels_table.h"
#include "game/club/unlockable_object.h"
#include "game/core/settings.h"
#include "game/guests/client.h"
#include "game/guests/client_manager.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"
#include "tests/support/busiest_club.h"

namespace lido {
namespace {

constexpr float kFrame = 1.f / 60.f;
using test::BusiestClub;
using test::BuyEverything;

// What the measured frames saw: guests in the club, of them on a lounger, and helpers hired.
void CountClub(benchmark::State& state, const ClubScene& club) {
  int occupied = 0;
  for (const Seat* seat : club.seats) occupied += seat->mCurrentState == Seat::currentState::occupied ? 1 : 0;
  state.counters["occupiedAtEnd"] = occupied;
  state.counters["guests"] = static_cast<double>(club.clientManager->engine().FindObjectsOfType<Client>().size());
  state.counters["helpers"] = static_cast<double>(club.helperManager->helpers.size());
}

// One headless frame of the whole beach club running on its helpers alone: every zone, lounger
// and towel place bought, twenty helpers at work and the guest pool coming and going, with
// nobody at the screen, so only as many loungers are taken as the helpers keep towelled.
void BM_Frame_FullClub(benchmark::State& state) {
  ScopedDataFolder folder;
  QuietLog quiet;
  Random::InitState(1);
  const LevelLoader::Result level = LevelLoader::Load(BenchLevelFile());
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  Engine engine;
  ClubScene club = BuildClubScene(engine, *level.level);
  BuyEverything(engine, club);
  // Two minutes of play fill the loungers and set the helpers going.
  for (int i = 0; i < 120 * 60; ++i) engine.Frame(kFrame);
  const FrameAllocations allocations;
  for (auto _ : state) engine.Frame(kFrame);
  allocations.Report(state);
  CountClub(state, club);
}
BENCHMARK(BM_Frame_FullClub)->Unit(benchmark::kMicrosecond);

// Runs the busiest club with the given helpers and guests (the occupied loungers follow the
// guests) and reports what the measured frames saw.
void MeasureBusiestClub(benchmark::State& state, int helpers, int guests) {
  ScopedDataFolder folder;
  QuietLog quiet;
  Random::InitState(1);
  const LevelLoader::Result level = LevelLoader::Load(BenchLevelFile());
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  BusiestClub busiest(*level.level, helpers, guests);
  for (int i = 0; i < BusiestClub::kWarmUpFrames; ++i) busiest.Frame();
  double occupied = 0.0;
  const FrameAllocations allocations;
  for (auto _ : state) {
    busiest.Frame();
    occupied += busiest.OccupiedLoungers();
  }
  allocations.Report(state);
  state.counters["occupied"] = occupied / static_cast<double>(state.iterations());
  CountClub(state, busiest.club);
}

// The club at its busiest, as a player meets it late in the game: every zone and lounger
// bought, every lounger taken by a guest who stays a while, a queue of guests waiting for the
// next free one, twenty helpers cleaning and carrying, and a finger dragging the joystick so
// that the character walks round and the interface is hit-tested every frame.
void BM_Frame_BusiestClub(benchmark::State& state) { MeasureBusiestClub(state, 20, 40); }
BENCHMARK(BM_Frame_BusiestClub)->Unit(benchmark::kMicrosecond);

// The busiest club at a quarter, half and all of its helpers and guests: the frame should grow
// at most in step with them.
void BM_Frame_BusiestClubScaled(benchmark::State& state) {
  MeasureBusiestClub(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_Frame_BusiestClubScaled)->Args({5, 10})->Args({10, 20})->Args({20, 40})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
