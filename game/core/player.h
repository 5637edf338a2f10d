#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace engine {
class Image;
}  // namespace engine

namespace lido {

class Tutorial;
class UnlockableObject;
class SeatsManager;
class Settings;
struct PlayerData;

// What the player has earned, as saved in the save file, and the loading screen that brings it
// back at start-up.
class Player : public Behaviour {
 public:
  Ref<GameObject> loadingScreen;
  Ref<Image> fillLoadingImage;
  Ref<Tutorial> tutorial;
  Ref<UnlockableObject> unlockableTable;
  Ref<SeatsManager> seatsManager;
  Ref<Settings> settings;
  int failCounter = 0;
  int highscore = 0;
  bool tutorialPlayed = false;
  int tutorialStep = 0;
  int level = 0;
  int unlockedSeatZones = 0;
  std::optional<std::vector<bool>> unlockedSeats;
  std::optional<std::vector<int>> priceForZone;
  std::optional<std::vector<int>> seatsState;
  int tableCapacity = 0;
  int maximumStackOfhelper = 0;
  float cleaningTime = 0.f;
  float helperCleaningTime = 0.f;
  int helperAmount = 0;
  int helperMaxStack = 0;
  float washingTime = 0.f;
  int washingCapacity = 0;
  int money = 0;

  static constexpr const char* levelKey = "level";
  static constexpr const char* moneyKey = "money";
  static constexpr const char* tutorialPlayedKey = "tutorialPlayed";

  // Loungers that held a towel at the save: saved as dirty (0) or available (1).
  int seatsWithTowels() const;
  bool tut() const { return tutorialPlayed; }

  // Refreshes the club's arrays and the tutorial step, then writes the save file. Nothing is
  // written while a read save waits for its restore (the club still shows the scene's values),
  // nor in a run whose save could not be opened. True when the save now holds the progress.
  bool SavePlayer();
  // The autosave: the same, but written in the background, so its outcome (lastSaveFailed) is
  // known only a frame or more later, once TakeFinishedSave has seen it. True when the save was
  // handed over.
  bool SavePlayerInBackground();
  // Takes the outcome of the background save, when it has finished; called every frame.
  void TakeFinishedSave();
  // A club that goes (its data folder may go with it) first sees its last autosave written.
  void OnDestroy() override;
  // Why SavePlayer writes nothing now, or empty when it may save.
  const std::string& saveBlocked() const { return saveBlocked_; }
  // The last save was due but could not be written (a full disk, a folder gone...).
  bool lastSaveFailed() const { return lastSaveFailed_; }
  // What the player is told once the loading screen is gone: an older save was restored in
  // place of a damaged one, and how old it is. Empty when there is nothing to tell.
  const std::string& restoreNotice() const { return restoreNotice_; }
  void LoadPlayer();
  // Shows the loading screen, reads the save and hands it to the club at the end of the third
  // frame, then fills the bar over five frames.
  Routine PlayerLoadingScreen();

 private:
  void TakeSavedValues(PlayerData& data);
  void KeepWithinTheClubsRanges(PlayerData& data) const;
  void RestoreClub();
  WaitForEndOfFrame waitFrame;
  std::string saveBlocked_;
  std::string restoreNotice_;
  bool lastSaveFailed_ = false;
  // The background save whose outcome is awaited, or 0.
  uint64_t pendingSave_ = 0;
};

}  // namespace lido
