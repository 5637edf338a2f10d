#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace lido {

// The table where washed towels wait: one towel object per place, the first currentCapacity
// places in use. Completed with the laundry cycle (towel flights, taking and putting towels).
class CleanTowelsTable : public Behaviour {
 public:
  int currentCapacity = 0;
  std::vector<GameObject*> cleanTowels;

  void Awake() override;

  // Every place in use shows its towel, every other place is empty.
  void ShowTowels();
  // One more place in use (never more than there are) and a towel brought to the newest one.
  void IncreaseCapacity(int amount);
  void SettingsChanged() {}
};

}  // namespace lido
