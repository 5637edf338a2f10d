#pragma once

namespace lido {

struct Level;
struct Options;

// The desktop game: the club of `level` in its window until the player quits; with --bot the
// autoplay player's finger plays it. Returns the process exit status.
int RunGameWindow(const Level& level, const Options& options);

}  // namespace lido
