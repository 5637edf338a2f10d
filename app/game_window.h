#pragma once

#include <string>

namespace lido {

class InputScript;
struct Level;
struct Options;

// The desktop game: the club of `level` in its window until the player quits; with --bot the
// autoplay player's finger plays it, with a script its touches and keys. Returns the process
// exit status.
int RunGameWindow(const Level& level, const Options& options, const InputScript* script = nullptr);

// Tells a player who started the game from the desktop, where no terminal shows its messages,
// why it does not start. Nothing is shown when there is no display.
void ShowStartProblem(const std::string& text);

}  // namespace lido
