#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace engine {
class NavGraph;
}  // namespace engine

namespace lido {

class Player;
class SeatsZone;
class UnlockableObject;

// The club's progression of lounger groups and zone tags: completing group k offers zone tag
// k + 1. It also turns the purchases and the loungers' states into the save file's arrays and
// brings them back at load.
class SeatsManager : public Behaviour {
 public:
  static inline Ref<SeatsManager> Instance;

  Ref<Player> player;
  // Lounger groups, in the order the club opens them.
  std::vector<SeatsZone*> seatsZones;
  // Zone tags, in the same order: zone tag k + 1 opens when group k is complete.
  std::vector<UnlockableObject*> unlockableZones;
  // The next beach's tag, offered when every group and zone is bought; none on the last beach.
  Ref<UnlockableObject> nextBeachTag;
  // The club's paths, rebuilt after a load.
  NavGraph* graph = nullptr;
  static constexpr const char* seatsAmountKey = "seatsAmountKey";
  // Every lounger tag: group 0's in order, then group 1's, and so on.
  std::vector<UnlockableObject*> allUnlockableSeats;
  // Rebuilt from the loungers before every save; one entry per lounger tag.
  std::optional<std::vector<bool>> unlockedSeats;
  // 0 dirty, 1 available, 2 anything else or no lounger.
  std::optional<std::vector<int>> seatsStates;

  void Awake() override;

  void NewObjectUnlocked(UnlockableObject* unlockedObject);
  // Shows the next beach's tag once every group and zone is bought.
  void OfferNextBeach();
  bool EverythingBought() const;

  void MakeNewZoneBuyable(int previousZone);
  // Rebuilds unlockedSeats and seatsStates from the loungers, before a save. Both are filled in
  // place, keeping their room from the last save.
  void SetUnlockedSeats();
  void SaveSeatsManager() { SetUnlockedSeats(); }
  // Applies the player's saved arrays and zone index to the club, during the loading screen.
  void LoadSeatsManager();
  static int GetIntPlayerPref(const std::string& key, int value);
  Routine ScanAfterFrame();
  // A full rebuild of the club's paths.
  void RescanGraph();
  // Full rebuilds so far, for the club's own checks.
  int rescanCount() const { return rescanCount_; }

  // Index of the highest bought zone tag, -1 when none is.
  int unlockedSeatZones() const;
  // What is still to pay on each zone tag, a new array each time, or into a kept one (the
  // autosave's).
  std::vector<int> priceForZones() const;
  void priceForZones(std::vector<int>& prices) const;

 private:
  void BuildAllUnlockableSeats();
  void RestoreSeat(UnlockableObject& tag, int savedState);
  // Shows zone tag k + 1 for every seat group k whose loungers are all bought.
  void OfferZonesOfCompleteGroups();

  int rescanCount_ = 0;
  WaitForEndOfFrame waitFrame;
};

}  // namespace lido
