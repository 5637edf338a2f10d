#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace lido {

class Player;

// A price tag on the sand with the thing it sells hidden behind it.
// Completed with the club's price tags and their payments.
class UnlockableObject : public Behaviour {
 public:
  GameObject* disableOnUnlock = nullptr;
  Player* player = nullptr;
  GameObject* unlockedObject = nullptr;
  int price = 0;
  GameObject* priceParent = nullptr;

  // Bought: what it sells is showing.
  bool unlocked() const { return unlockedObject && unlockedObject->activeInHierarchy(); }

  // Marks the tag as bought without payment (a restored save, the tutorial).
  void UnlockObject();
};

}  // namespace lido
