#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/bench_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "game/engine_names.h"
#include "game/core/save_file.h"
#include "game/core/save_system.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"
#include "tests/support/busiest_club.h"

namespace lido {
namespace {

constexpr float kFrame = 1.f / 60.f;
// A minute and a frame: the autosave comes once a minute, so at least one falls inside.
constexpr int kMeasuredFrames = 60 * 60 + 1;

// The data folder of the benchmark, made under the build folder: the system's temporary folder
// is often a tmpfs, where a flush to the disk costs nothing and the autosave's hitch cannot be
// seen. Removed, with the save, when the benchmark ends.
class DiskDataFolder {
 public:
  DiskDataFolder()
      : previous_(DataFolder::Path()),
        path_(std::filesystem::path(LIDO_BINARY_DIR) / ("bench-autosave-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    DataFolder::Set(path_);
  }
  ~DiskDataFolder() {
    if (previous_.empty()) {
      DataFolder::Clear();
    } else {
      DataFolder::Set(previous_);
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DiskDataFolder(const DiskDataFolder&) = delete;
  DiskDataFolder& operator=(const DiskDataFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// A minute of the whole beach club, everything bought, in which the game autosaves as it does
// every minute, with the save on the disk. worstFrameMs is the slowest frame of the minute
// (the autosave's, when its write costs the frame), medianFrameMs an ordinary one. Each
// iteration is one frame.
void BM_Frame_MinuteWithAutosave(benchmark::State& state) {
  QuietLog quiet;
  const DiskDataFolder folder;
  Random::InitState(1);
  const LevelLoader::Result level = LevelLoader::Load(BenchLevelFile());
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  Engine engine;
  ClubScene club = BuildClubScene(engine, *level.level);
  test::BuyEverything(engine, club);
  // Warm: the club settles and the first saves (which create the files and generations) are
  // behind us, as in a game played for a while.
  for (int i = 0; i < 3 * 60 * 60 + 30; ++i) engine.Frame(kFrame);
  SaveSystem::WaitForBackgroundSave();
  const SaveFile save;
  const std::optional<int64_t> before = save.WrittenAt(1);
  std::filesystem::remove(save.GenerationPath(SaveFile::kGenerations));
  std::vector<double> frames;
  frames.reserve(kMeasuredFrames);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  SaveSystem::WaitForBackgroundSave();
  // The oldest generation removed above comes back only through an autosave's rotation.
  if (!before || !std::filesystem::exists(save.GenerationPath(SaveFile::kGenerations))) {
    state.SkipWithError("no autosave in the measured minute");
    return;
  }
  std::sort(frames.begin(), frames.end());
  state.counters["worstFrameMs"] = frames.back();
  state.counters["medianFrameMs"] = frames[frames.size() / 2];
}
BENCHMARK(BM_Frame_MinuteWithAutosave)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
