#pragma once

#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

struct ClubScene;
class TutorialGuide;

// The hint line under the money counter, the edge pointer and the first screen's drag gesture,
// placed on the play HUD and wired to the club.
TutorialGuide& BuildTutorialGuide(const ClubScene& club, GameObject& hud);

}  // namespace lido
