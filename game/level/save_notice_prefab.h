#pragma once

namespace lido {

class GameObject;
class SaveNotice;
struct ClubScene;

// The strip that says which save was restored, drawn over the menu and the play.
SaveNotice& BuildSaveNotice(const ClubScene& club, GameObject& hud);

}  // namespace lido
