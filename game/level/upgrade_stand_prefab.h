#pragma once

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

class Player;
class Settings;

// Scene data of the shop; the level file fills it.
struct UpgradeStandOptions {
  Player* player = nullptr;
  Settings* settings = nullptr;
  // The volume the character stands in to see the menu.
  Vector3 volumeSize{2.5f, 2.f, 2.5f};
  Color offColor{0.55f, 0.55f, 0.6f, 1.f};
};

// The upgrade stand and its menu overlay: the helpers tab (0) sells another helper, a bigger
// helper stack and faster helper cleaning; the upgrades tab (1) sells table places, washing
// capacity, washing speed and faster cleaning. Each tab header carries an attention mark.
// The menu's UpgradeUI lists the upgrade rows in that order, which is also the order in which
// the tutorial switches them on.
Template UpgradeStandPrefab(UpgradeStandOptions options = {});

}  // namespace lido
