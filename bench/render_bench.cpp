// The frame of the level's club with everything bought, at 720 × 1280: every lounger, the
// guests on them, helpers, money pieces, labels and the HUD. Needs a display (run under xvfb-run for Mesa's llvmpipe);
// without one it reports itself skipped.
#include <benchmark/benchmark.h>

#include <ctime>

#ifdef LIDO_HAS_DESKTOP
#include "app/desktop_app.h"
#include "app/full_club.h"
#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "game/engine_names.h"
#include "game/level/level_loader.h"

namespace {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_Render_FullClub(benchmark::State& state) {
  engine::LogCapture quiet;
  const lido::LevelLoader::Result level = lido::LevelLoader::Load(lido::LevelLoader::DefaultFile());
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  lido::DesktopOptions options;
  options.width = 720;
  options.height = 1280;
  options.title = "Lido benchmark";
  lido::DesktopApp app(options);
  if (!app.ok()) {
    state.SkipWithError(("no display: " + app.error()).c_str());
    return;
  }
  lido::FullClub full(*level.level);
  engine::Engine& engine = full.engine();
  for (int i = 0; i < 10; ++i) app.Step(engine, 1.f / 60.f);  // uploads and warm caches
  double buildMs = 0.0;
  int frames = 0;
  const double cpuStart = ProcessCpuMs();
  // Through operator new only: the game's side and the renderer's, not the GL driver's.
  const lido::FrameAllocations allocations;
  for (auto _ : state) {
    app.Step(engine, 1.f / 60.f);
    glFinish();  // count the drawing itself, not only its queueing
    buildMs += app.renderer().lastStats().buildMs;
    ++frames;
  }
  const double cpuMs = ProcessCpuMs() - cpuStart;
  allocations.Report(state);
  const auto& stats = app.renderer().lastStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["instances"] = stats.instances;
  state.counters["buildMs"] = frames ? buildMs / frames : 0.0;
  // The CPU of every thread, the rasterizer's included: under a software renderer this is the
  // work the frame costs, whatever else the machine is busy with.
  state.counters["allThreadsCpuMs"] = frames ? cpuMs / frames : 0.0;
  state.counters["width"] = app.drawableWidth();
  state.counters["height"] = app.drawableHeight();
}
BENCHMARK(BM_Render_FullClub)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
#endif
