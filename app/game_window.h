#pragma once

#include <functional>
#include <optional>
#include <string>
#include "game/engine_names.h"
#include "game/level/level.h"

namespace engine {
class InputScript;
}  // namespace engine

namespace lido {

struct Level;
struct Options;
struct RunStats;

// The desktop game: the club of `level` in its window until the player quits, or until the
// --frames or --minutes of the command line have run; with --bot the autoplay player's finger
// plays it, with a script its touches and keys. What happened goes into `stats`, for the
// summary and the report. Returns the process exit status.
// A beach bought or chosen in the menu is played next in the same window, from `beaches`
// (nothing: the run keeps its one level).
int RunGameWindow(const Level& level, const Options& options, const InputScript* script, RunStats& stats,
                  const std::function<std::optional<Level>(int beach)>& beaches = {});

// Tells a player who started the game from the desktop, where no terminal shows its messages,
// why it does not start. Nothing is shown when there is no display.
void ShowStartProblem(const std::string& text);

}  // namespace lido
