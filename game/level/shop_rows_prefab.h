#pragma once

#include "game/level/level.h"

namespace lido {

class GameObject;
class Settings;

// Gives every row of the upgrade shop under `stand` an icon, its level, the effect of the next
// purchase and a "Bought!" mark; `tuning` holds the values of level 1.
void DressShopRows(GameObject& stand, const Level::Tuning& tuning, Settings* settings);

}  // namespace lido
