#pragma once

#include "game/level/level.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

class Settings;

// Gives every row of the upgrade shop under `stand` an icon, its level, the effect of the next
// purchase and a "Bought!" mark; `tuning` holds the values of level 1.
void DressShopRows(GameObject& stand, const Level::Tuning& tuning, Settings* settings);

}  // namespace lido
