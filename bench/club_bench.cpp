#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/club/unlockable_object.h"
#include "game/core/settings.h"
#include "game/guests/client_manager.h"
#include "game/guests/helper_manager.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"

namespace lido {
namespace {

// One headless frame of the whole beach club at its busiest: every zone and lounger bought,
// twenty helpers at work and the guest pool coming and going.
void BM_Frame_FullClub(benchmark::State& state) {
  ScopedDataFolder folder;
  LogCapture log;
  const LevelLoader::Result level = LevelLoader::Load(LevelLoader::DefaultFile());
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  Engine engine;
  ClubScene club = BuildClubScene(engine, *level.level);
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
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
  club.settings->helperAmount = 20;
  club.helperManager->SpawnHelpers();
  club.clientManager->maxStressClients = 10;
  club.clientManager->maxRandomExtraClients = 6;
  // Two minutes of play fill the loungers and set the helpers going.
  for (int i = 0; i < 120 * 60; ++i) engine.Frame(1.f / 60.f);
  for (auto _ : state) engine.Frame(1.f / 60.f);
  state.counters["helpers"] = static_cast<double>(club.helperManager->helpers.size());
}
BENCHMARK(BM_Frame_FullClub)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
