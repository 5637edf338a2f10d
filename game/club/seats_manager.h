#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace lido {

class Player;
class UnlockableObject;

// The registry of bought loungers and zones, and what the save file keeps of them.
// Completed with the club's seat registry.
class SeatsManager : public Behaviour {
 public:
  static inline Ref<SeatsManager> Instance;

  Player* player = nullptr;
  std::vector<UnlockableObject*> unlockableZones;
  static constexpr const char* seatsAmountKey = "seatsAmountKey";
  // Rebuilt from the loungers before every save.
  std::optional<std::vector<bool>> unlockedSeats;
  std::optional<std::vector<int>> seatsStates;

  void Awake() override;

  // Rebuilds unlockedSeats and seatsStates from the loungers, before a save.
  void SetUnlockedSeats();
  // Applies the player's saved arrays and zone index to the club, during the loading screen.
  void LoadSeatsManager();

  // Index of the highest bought zone, -1 when none is.
  int unlockedSeatZones() const;
  // What is still to pay on each zone, a new array each time.
  std::vector<int> priceForZones() const;
};

}  // namespace lido
