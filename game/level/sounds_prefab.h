#pragma once

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// The game's sounds and their switches: the sound manager with its button, win and wobble
// sources, the coin chime of every money change, the memory of the sound and vibration
// switches, and the frame-rate ceiling (off unless a scene lowers it).
GameObject& BuildSounds(GameObject* parent = nullptr);

}  // namespace lido
