#pragma once

namespace lido {

class InputScript;
struct Level;
struct Options;

// The desktop game: the club of `level` in its window until the player quits; with --bot the
// autoplay player's finger plays it, with a script its touches and keys. Returns the process
// exit status.
int RunGameWindow(const Level& level, const Options& options, const InputScript* script = nullptr);

}  // namespace lido
