#pragma once

// The game is written on the engine: inside the game's namespace the engine's
// names read unqualified, as if they were the game's own.
namespace engine {}

namespace lido {
using namespace engine;
}  // namespace lido
