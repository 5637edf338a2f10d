/*
 * Times three pieces of play: filling and emptying the towel stack, a frame at a towel table, and
 * throwing money. Each benchmark builds its own engine and scene before the timed loop and keeps
 * pointers to the components it drives, so set-up is not measured.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/level/layers.h"
#include "game/level/player_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "game/util/particle_pool.h"
#include "game/level/effects_prefab.h"

namespace lido {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A full pick-up and lay-down cycle of a 20-towel stack, with every flight running.
void BM_Stack_FillAndEmpty(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  Stackmanager* stack = nullptr;
  engine.LoadScene([&] {
    GameObject* player = PlayerPrefab(nullptr, {.maxStack = 20})(nullptr);
    stack = player->GetComponent<Stackmanager>();
  });
  for (auto _ : state) {
    // Twenty calls match the maxStack of 20. The modulo mixes the flag, here 13 times true and 7
    // times false, so both cases are timed. One iteration is 40 stack calls and two frames, not a
    // single frame.
    for (int i = 0; i < 20; ++i) stack->StackUp({0.f, 1.f, 3.f}, i % 3 != 0, 1);
    engine.Frame(kFrame);
    for (int i = 0; i < 20; ++i) stack->StackDown({2.f, 0.5f, 0.f}, i % 2 == 0, 1);
    engine.Frame(kFrame);
  }
}
BENCHMARK(BM_Stack_FillAndEmpty);

// One frame of the character standing at a stocked table, the table refilled as it empties.
void BM_Frame_CharacterAtTable(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  CleanTowelsTable* table = nullptr;
  Stackmanager* stack = nullptr;
  engine.LoadScene([&] {
    GameObject& sand = engine.CreateObject("sand");
    sand.layer = Layers::Ground;
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0, the height at which the table
    // is placed.
    sand.transform().localPosition = {0.f, -0.5f, 0.f};
    sand.AddComponent<BoxCollider>().size = {40.f, 1.f, 40.f};
    GameObject* t = TowelTablePrefab({.places = 10, .capacity = 10})(nullptr);
    t->transform().localPosition = {0.f, 0.f, 1.5f};
    table = t->GetComponent<CleanTowelsTable>();
    stack = PlayerPrefab(nullptr, {.maxStack = 10})(nullptr)->GetComponent<Stackmanager>();
  });
  for (auto _ : state) {
    engine.Frame(kFrame);
    // Once the character holds its full 10, the stack is emptied and 10 towels go back on the
    // table, so the pick-up starts over. Without this, later iterations would time a character
    // with nothing left to take. The refill itself falls inside the timed loop.
    if (stack->stackAmount() == 10) {
      for (int i = 0; i < 10; ++i) stack->StackDown({0.f, 0.f, 0.f}, true, 1);
      table->PutTowelOnTable({0.f, 2.f, 0.f}, 10);
    }
  }
}
BENCHMARK(BM_Frame_CharacterAtTable);

// Handing out a money piece and starting its flight.
void BM_Pool_ThrowMoney(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  ParticlePool* pool = nullptr;
  engine.LoadScene([&] { pool = ParticlePoolPrefab()(nullptr)->GetComponent<ParticlePool>(); });
  // No frame runs in this loop, so the time is that of the call alone; DoNotOptimize keeps the
  // unused result from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(pool->ThrowMoney({0.f, 1.f, 0.f}, {1.f, 0.f, 1.f}));
}
BENCHMARK(BM_Pool_ThrowMoney);

}  // namespace
}  // namespace lido
