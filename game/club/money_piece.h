#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

class Seat;

// What one money piece on the sand stands for, in money stacks. A guest's piece is one stack;
// when the pool hands out again a piece that still lies beside its lounger, its stacks stay at
// that lounger (Seat::LetGoOf), so a payment reaches the player whichever piece brings it in.
class MoneyPiece : public Behaviour {
 public:
  int stacks = 1;
  // The lounger it was thrown to; none for the money laid out on the beach.
  Ref<Seat> lounger;

  // Picks the piece up: the stacks it stood for; it stands for none after. A piece without this
  // behaviour is one stack each time.
  static int Take(GameObject& piece);
};

}  // namespace lido
