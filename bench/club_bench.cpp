#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/bench_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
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
// The club benchmarks measure the same minute of play every time, so that every run and every
// repetition sees the same guests, helpers and towels and only the machine's speed differs.
constexpr int kMeasuredFrames = 60 * 60;
using test::BusiestClub;
using test::BuyEverything;

// The measured frames go through here and the warm-up does not, so that a profiler can take
// the measured minute alone: valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'.
[[gnu::noinline]] void MeasuredFrame(BusiestClub& busiest) { busiest.Frame(); }

int OccupiedLoungers(const ClubScene& club) {
  int occupied = 0;
  for (const Seat* seat : club.seats) occupied += seat->mCurrentState == Seat::currentState::occupied ? 1 : 0;
  return occupied;
}

// What the measured frames saw: guests in the club, of them on a lounger, and helpers hired.
void CountClub(benchmark::State& state, const ClubScene& club) {
  state.counters["occupiedAtEnd"] = OccupiedLoungers(club);
  state.counters["guests"] = static_cast<double>(club.clientManager->engine().FindObjectsOfType<Client>().size());
  state.counters["helpers"] = static_cast<double>(club.helperManager->helpers.size());
}

// One headless frame of the whole beach club running on its helpers alone: every zone, lounger
// and towel place bought, twenty helpers at work and the guest pool coming and going, with
// nobody at the screen and nobody towelling the loungers, so that hardly any lounger is taken:
// the club's fixed cost, without guests on the loungers.
void BM_Frame_ClubOnHelpers(benchmark::State& state) {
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
  // As long as the busiest club's warm-up: the loungers fill, the helpers get going and the
  // club settles.
  for (int i = 0; i < BusiestClub::kWarmUpFrames; ++i) engine.Frame(kFrame);
  double occupied = 0.0;
  const FrameAllocations allocations;
  for (auto _ : state) {
    engine.Frame(kFrame);
    occupied += OccupiedLoungers(club);
  }
  allocations.Report(state);
  state.counters["occupied"] = occupied / static_cast<double>(state.iterations());
  CountClub(state, club);
}
BENCHMARK(BM_Frame_ClubOnHelpers)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Runs the busiest club with the given helpers and loungers (all of them when negative) and
// reports what the measured frames saw.
void MeasureBusiestClub(benchmark::State& state, int helpers, int loungers) {
  ScopedDataFolder folder;
  QuietLog quiet;
  Random::InitState(1);
  const LevelLoader::Result level = LevelLoader::Load(BenchLevelFile());
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  BusiestClub busiest(*level.level, helpers, loungers);
  for (int i = 0; i < BusiestClub::kWarmUpFrames; ++i) busiest.Frame();
  double occupied = 0.0;
  const double walkedBefore = busiest.walked;
  const FrameAllocations allocations;
  for (auto _ : state) {
    MeasuredFrame(busiest);
    occupied += busiest.OccupiedLoungers();
  }
  allocations.Report(state);
  state.counters["occupied"] = occupied / static_cast<double>(state.iterations());
  CountClub(state, busiest.club);
  // A finger that does not steer measures a club without its player.
  const double walked = busiest.walked - walkedBefore;
  state.counters["walkedMetres"] = walked;
  if (walked < 1.0) state.SkipWithError("the character did not walk: the finger does not steer");
}

// The club at its busiest, as a player meets it late in the game: every zone and lounger
// bought, every lounger taken by a guest who stays a while, a queue of guests waiting for the
// next free one, twenty helpers cleaning and carrying, and a finger dragging the joystick so
// that the character walks round and the interface is hit-tested every frame. The benchmark
// fails when the character did not walk: a finger that does not steer measures a club without
// its player.
void BM_Frame_BusiestClub(benchmark::State& state) { MeasureBusiestClub(state, 20, -1); }
BENCHMARK(BM_Frame_BusiestClub)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The busiest club with a quarter, half and all of its helpers and loungers (the guests follow
// the loungers): the frame should grow at most in step with them, so each doubling of N =
// helpers + loungers at most doubles the time. The _BigO line is the time per N of a straight
// line through the origin; as the frame also has a fixed part, the smaller clubs lie above it.
void BM_Frame_BusiestClubScaled(benchmark::State& state) {
  const int helpers = static_cast<int>(state.range(0));
  const int loungers = static_cast<int>(state.range(1));
  MeasureBusiestClub(state, helpers, loungers);
  state.SetComplexityN(helpers + loungers);
}
BENCHMARK(BM_Frame_BusiestClubScaled)
    ->Args({5, 8})
    ->Args({10, 16})
    ->Args({20, 32})
    ->Complexity(benchmark::oN)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
