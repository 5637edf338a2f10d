#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/allocation_counter.h"

#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"
#include "game/core/save_file.h"

namespace lido {
namespace {

// A club well into the game: 40 loungers in 5 zones.
PlayerData Club() {
  PlayerData d;
  d.tutorialPlayed = true;
  d.tutorialStep = 7;
  d.unlockedSeatZones = 4;
  d.unlockedSeats = std::vector<bool>(40, true);
  d.seatsState = std::vector<int32_t>(40);
  for (int i = 0; i < 40; ++i) (*d.seatsState)[i] = i % 4;
  d.priceForZone = std::vector<int32_t>{0, 0, 0, 150, 600};
  d.tableCapacity = 14;
  d.cleaningTime = 1.2f;
  d.helperCleaningTime = 2.f;
  d.helperAmount = 3;
  d.helperMaxStack = 8;
  d.washingTime = 2.5f;
  d.washingCapacity = 20;
  d.money = 12345;
  return d;
}

// The whole autosave: encode, write the temporary file, flush it to disk, rename. After the
// first save the same file writes again without allocating (allocsPerSave).
void BM_SaveWrite(benchmark::State& state) {
  TemporaryFolder folder;
  SaveFile save(folder.File(SaveFile::kFileName));
  const PlayerData data = Club();
  if (!save.Write(data)) state.SkipWithError("write failed");
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    if (!save.Write(data)) state.SkipWithError("write failed");
  }
  state.counters["allocsPerSave"] =
      static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveRead(benchmark::State& state) {
  TemporaryFolder folder;
  SaveFile save(folder.File(SaveFile::kFileName));
  save.Write(Club());
  for (auto _ : state) {
    SaveFile::ReadResult read = save.Read();
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

// The encoding alone, without the disk.
void BM_SaveEncode(benchmark::State& state) {
  const PlayerData data = Club();
  for (auto _ : state) benchmark::DoNotOptimize(data.Serialize());
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state) {
  const std::string bytes = Club().Serialize();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerData::Deserialize(bytes));
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
