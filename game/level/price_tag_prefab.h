#pragma once

#include "engine/core/game_object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// Scene data of one price tag; the level file fills it.
struct PriceTagOptions {
  int price = 20;
  // The volume the character stands in to pay.
  Vector3 volumeSize{1.6f, 1.f, 1.6f};
  // What the tag sells, built hidden under the tag (a lounger, a table, a zone)...
  Template sells;
  Vector3 sellsOffset{0.f, 0.f, 0.f};
  // ...or an object that exists elsewhere in the scene.
  GameObject* unlockedObject = nullptr;
  // Hidden once the tag is bought (a fence, a rope).
  GameObject* disableOnUnlock = nullptr;
};

// A price tag on the sand: the trigger volume, the flat visual that swells while the
// character stands on it, the world-space price label, and what it sells, hidden until
// bought.
Template PriceTagPrefab(PriceTagOptions options = {});

}  // namespace lido
