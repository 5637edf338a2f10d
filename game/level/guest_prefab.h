#pragma once

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

// How one kind of guest looks and walks; the level file may tune the numbers.
struct GuestLook {
  const char* name = "Guest";
  Color skin{0.96f, 0.8f, 0.65f, 1.f};
  Color swimwear{0.2f, 0.45f, 0.9f, 1.f};
  float height = 1.7f;
  float speed = 2.5f;
  int model = 0;  // which of the modelled guest looks it wears
};

// The guest looks the club ships with. (The type is named in full: the modelled looks have a
// function of the same name.)
struct GuestLook GuestLookA();
struct GuestLook GuestLookB();
struct GuestLook GuestLookC();

// One guest: on the guest layer, a kinematic body and capsule so that loungers see it, the
// path agent with its destination setter, the animation parameters, and a destination marker
// built beside it. Built inactive, so that pooled copies wait inactive until spawned.
Template GuestPrefab(struct GuestLook look = GuestLookA());

}  // namespace lido
