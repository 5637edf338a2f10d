#pragma once

#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

class SaveNotice;
struct ClubScene;

// The strip that says which save was restored, drawn over the menu and the play.
SaveNotice& BuildSaveNotice(const ClubScene& club, GameObject& hud);

}  // namespace lido
