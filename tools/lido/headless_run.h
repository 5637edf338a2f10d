#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "game/level/level.h"
#include "tools/lido/options.h"
#include "tools/lido/run_stats.h"
#include "game/engine_names.h"

namespace engine {
class InputScript;
}  // namespace engine

namespace lido {

// One headless run of the club: the level built into a fresh engine with the fixed 1/60 s
// clock, the save of the data folder restored by the game's own start-up, the autoplay player
// at the controls when asked, frames run at the chosen speed until the game time or frame
// count is reached (or stop() turns true), a sample every game second, and the game's quit
// (which saves) at the end.
class HeadlessRun {
 public:
  // With a script, its touches and keys are played on a screen of the --window size, and the
  // run ends at its "quit" or after its last event unless a frame count or time ends it first.
  // The level of each beach the player may go to next (buying the next beach, or choosing one
  // in the menu); nothing when the run stays on its one level.
  using BeachLevels = std::function<std::optional<Level>(int beach)>;

  HeadlessRun(const Level& level, const Options& options, const InputScript* script = nullptr, BeachLevels beaches = {})
      : level_(level), options_(options), script_(script), beaches_(std::move(beaches)) {}

  // Progress is shown on `progress` when it is set.
  RunStats Run(std::FILE* progress = nullptr, const std::function<bool()>& stop = {});
  // False when the save at the end of the run could not be written: the run's progress is lost.
  bool progressSaved() const { return progressSaved_; }

 private:
  const Level& level_;
  const Options& options_;
  const InputScript* script_ = nullptr;
  BeachLevels beaches_;
  bool progressSaved_ = true;
};

}  // namespace lido
