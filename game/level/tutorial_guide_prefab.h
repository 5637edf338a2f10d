#pragma once

namespace lido {

class GameObject;
struct ClubScene;
class TutorialGuide;

// The hint line under the money counter, the edge pointer and the first screen's drag gesture,
// placed on the play HUD and wired to the club.
TutorialGuide& BuildTutorialGuide(const ClubScene& club, GameObject& hud);

}  // namespace lido
