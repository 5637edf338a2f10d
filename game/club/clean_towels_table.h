#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// The table where washed towels wait: one towel object per place, the first currentCapacity
// places in use. Stacks take towels from the lowest place up; the washing machine flies washed
// towels back to free places.
class CleanTowelsTable : public Behaviour {
 public:
  int currentCapacity = 0;
  std::vector<GameObject*> cleanTowels;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every place in use shows its towel, every other place is empty.
  void ShowTowels();
  // Takes the towel of the lowest place in use that holds one and returns where it lay, or
  // (1, 1, 1) when the table is empty.
  Vector3 GetLastActiveTowel();
  // Flies up to amount towels from `from` to free places in use.
  void PutTowelOnTable(Vector3 from, int amount);
  Routine MoveTowelToPosition(Vector3 from, int i);
  // More places in use (never more than there are) and a towel dropped onto the newest one.
  void IncreaseCapacity(int amount);
  void SettingsChanged() {}

  // The point GetLastActiveTowel returns for an empty table.
  static constexpr Vector3 kNoTowel{1.f, 1.f, 1.f};

 private:
  // Where each place's towel rests, relative to the towel's parent.
  std::vector<Vector3> restPositions_;
  std::vector<RoutineHandle> flights_;
  Vector3 RestPosition(int i) const;
  void StartFlight(Vector3 from, int i);
};

}  // namespace lido
