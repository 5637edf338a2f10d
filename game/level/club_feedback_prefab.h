#pragma once

#include "game/engine_names.h"

namespace engine {
class Engine;
}  // namespace engine

namespace lido {

class ClubFeedback;
struct ClubScene;

// The club's answers to the player's actions: their sounds, the floating money texts over the
// character, the machine's water and turning drum; and a click for every button and switch.
ClubFeedback& BuildClubFeedback(Engine& engine, const ClubScene& club);

}  // namespace lido
