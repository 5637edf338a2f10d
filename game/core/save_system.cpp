#include "game/core/save_system.h"

#include "engine/core/log.h"
#include "game/club/seats_manager.h"
#include "game/core/player.h"
#include "game/core/player_data.h"
#include "game/core/save_file.h"
#include "game/core/settings.h"

namespace lido {

PlayerData SaveSystem::BuildPlayerData(const Player* player, const Settings* settings,
                                       const SeatsManager* seatsManager) {
  PlayerData data;
  if (!player) return data;
  // failCounter, highscore, level and maximumStackOfhelper are never saved: they stay 0.
  data.tutorialPlayed = player->tutorialPlayed;
  data.tutorialStep = player->tutorialStep;
  if (seatsManager) {
    data.unlockedSeatZones = seatsManager->unlockedSeatZones();
    data.unlockedSeats = seatsManager->unlockedSeats;
    data.seatsState = seatsManager->seatsStates;
    data.priceForZone = seatsManager->priceForZones();
  }
  if (settings) {
    data.tableCapacity = settings->tableCapacity;
    data.cleaningTime = settings->cleaningTime;
    data.helperCleaningTime = settings->helperCleaningTime;
    data.helperAmount = settings->helperAmount;
    data.helperMaxStack = settings->helperMaxStack;
    data.washingTime = settings->washingTime;
    data.washingCapacity = settings->washingCapacity;
  }
  data.money = player->money;
  return data;
}

bool SaveSystem::SavePlayer(const Player* player, const Settings* settings, const SeatsManager* seatsManager) {
  // A record without the club's values would overwrite a good save with zeros.
  if (player && (!settings || !seatsManager)) {
    Log::Error("Save skipped: the player record has no settings or seat registry to save");
    return false;
  }
  std::string error;
  if (!SaveFile().Write(BuildPlayerData(player, settings, seatsManager), &error)) {
    Log::Error("Save failed: " + error);
    return false;
  }
  return true;
}

SaveSystem::Loaded SaveSystem::LoadPlayer() {
  const SaveFile file;
  SaveFile::ReadResult result = file.Read();
  Loaded loaded;
  switch (result.status) {
    case SaveFile::Status::Loaded: loaded.data = std::move(result.data); return loaded;
    case SaveFile::Status::Missing: Log::Error("Saved File not found"); return loaded;
    case SaveFile::Status::Unreadable:
      Log::Error("Saved File " + file.path().string() + " cannot be opened (" + result.error +
                 "); it is left as it is and nothing is saved over it");
      loaded.unreadable = true;
      return loaded;
    case SaveFile::Status::NotPlayerData:
    case SaveFile::Status::Damaged: break;
  }
  // Keep what might still be recovered out of the next autosave's way.
  std::string moveError;
  const std::optional<std::filesystem::path> kept = file.MoveAside(&moveError);
  if (kept) {
    Log::Error("Saved File could not be read (" + result.error + "); kept as " + kept->filename().string());
  } else {
    // Moving it failed, so an autosave would replace it: keep it by not saving at all.
    Log::Error("Saved File could not be read (" + result.error + ") nor moved aside (" + moveError +
               "); nothing is saved over it");
    loaded.unreadable = true;
  }
  return loaded;
}

}  // namespace lido
