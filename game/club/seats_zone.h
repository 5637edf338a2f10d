#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace lido {

class UnlockableObject;

// One group of lounger tags. When every tag of the group is on offer or bought, the next
// zone's tag is offered.
class SeatsZone : public Behaviour {
 public:
  std::vector<UnlockableObject*> seats;

  // True when every tag of the group is bought (so an empty group is complete).
  bool EverythingUnlocked() const;
  // Offers up to amount more tags, in list order.
  void UnlockNewSeat(int amount);
  // Offers every remaining tag, one after another.
  void UnlockZone();
  Routine UnlockCoro();

 private:
  static bool Offered(const UnlockableObject* tag);
  int IndexInManager() const;
};

}  // namespace lido
