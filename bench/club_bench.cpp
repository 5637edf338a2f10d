#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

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
#include "game/guests/helper.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"

namespace lido {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Buys every zone and lounger of the level's club, every place of the towel table (each comes
// with a towel) and twenty helpers.
void BuyEverything(Engine& engine, ClubScene& club) {
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
  club.tableTag->UnlockObject();
  for (UnlockableObject* zone : club.zoneTags) {
    zone->gameObject().SetActive(true);
    zone->UnlockObject();
  }
  for (const auto& group : club.loungerTags) {
    for (UnlockableObject* tag : group) {
      tag->gameObject().SetActive(true);
      tag->UnlockObject();
    }
  }
  CleanTowelsTable& table = *club.table;
  const int places = static_cast<int>(table.cleanTowels.size());
  table.IncreaseCapacity(places);
  table.PutTowelOnTable(table.transform().position(), places);
  club.settings->helperAmount = 20;
  club.helperManager->SpawnHelpers();
  club.clientManager->maxStressClients = 10;
  club.clientManager->maxRandomExtraClients = 6;
}

void CountClub(benchmark::State& state, const ClubScene& club) {
  std::array<int, 6> seats{};
  for (const Seat* seat : club.seats) ++seats[static_cast<size_t>(seat->mCurrentState)];
  std::array<int, 5> helpers{};
  for (const auto& h : club.helperManager->helpers) {
    if (const Helper* helper = h ? h->GetComponent<Helper>() : nullptr)
      ++helpers[static_cast<size_t>(helper->currentState)];
  }
  std::array<int, 3> guests{};
  for (const Client* c : club.clientManager->engine().FindObjectsOfType<Client>())
    ++guests[static_cast<size_t>(c->mCurrentState)];
  for (size_t i = 0; i < guests.size(); ++i) state.counters["guest" + std::to_string(i)] = guests[i];
  for (size_t i = 0; i < seats.size(); ++i) state.counters["seat" + std::to_string(i)] = seats[i];
  for (size_t i = 0; i < helpers.size(); ++i) state.counters["helper" + std::to_string(i)] = helpers[i];
}

// One headless frame of the whole beach club running on its helpers alone: every zone, lounger
// and towel place bought, twenty helpers at work and the guest pool coming and going, with
// nobody at the screen. The table's ten towels are all the club has, so only a few loungers
// are taken at a time.
void BM_Frame_FullClub(benchmark::State& state) {
  ScopedDataFolder folder;
  LogCapture log;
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

// The club at its busiest, as a player meets it late in the game: every zone and lounger
// bought, every lounger taken by a guest who stays a while, a queue of guests waiting for the
// next free one, twenty helpers cleaning and carrying, and a finger dragging the joystick so
// that the character walks round and the interface is hit-tested every frame.
void BM_Frame_BusiestClub(benchmark::State& state) {
  ScopedDataFolder folder;
  LogCapture log;
  Random::InitState(1);
  const LevelLoader::Result level = LevelLoader::Load(BenchLevelFile());
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  Engine engine;
  ClubScene club = BuildClubScene(engine, *level.level);
  BuyEverything(engine, club);
  club.settings->minClientTime = 90.f;
  club.settings->maxClientTime = 120.f;
  club.clientManager->maxStressClients = 40;
  // The player's part, done for them: a towel on every lounger that lacks one, so that the
  // guests always find a place and the helpers always have dirty loungers to clean.
  auto layTowels = [&] {
    for (Seat* seat : club.seats) {
      if (seat->mCurrentState == Seat::currentState::cleanNoTowel) seat->ChangeState(Seat::currentState::available);
    }
  };
  // The finger goes down low on the screen and then circles, as a thumb steering round the club.
  const Vector2 centre{540.f, 520.f};
  engine.input().PointerDown(centre);
  float angle = 0.f;
  auto drag = [&] {
    angle += 2.f * 3.14159265f * kFrame / 4.f;
    engine.input().PointerMove(centre + Vector2{std::cos(angle), std::sin(angle)} * 150.f);
  };
  for (int i = 0; i < 240 * 60; ++i) {
    layTowels();
    drag();
    engine.Frame(kFrame);
  }
  double occupied = 0.0;
  const FrameAllocations allocations;
  for (auto _ : state) {
    layTowels();
    drag();
    engine.Frame(kFrame);
    for (const Seat* seat : club.seats) occupied += seat->mCurrentState == Seat::currentState::occupied ? 1.0 : 0.0;
  }
  allocations.Report(state);
  state.counters["occupied"] = occupied / static_cast<double>(state.iterations());
  CountClub(state, club);
}
BENCHMARK(BM_Frame_BusiestClub)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
