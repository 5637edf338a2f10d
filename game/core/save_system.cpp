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

void SaveSystem::SavePlayer(const Player* player, const Settings* settings, const SeatsManager* seatsManager) {
  // A record without the club's values would overwrite a good save with zeros.
  if (player && (!settings || !seatsManager)) {
    Log::Error("Save skipped: the player record has no settings or seat registry to save");
    return;
  }
  std::string error;
  if (!SaveFile().Write(BuildPlayerData(player, settings, seatsManager), &error)) {
    Log::Error("Save failed: " + error);
  }
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  const SaveFile file;
  SaveFile::ReadResult result = file.Read();
  if (result.status == SaveFile::Status::Missing) {
    Log::Error("Saved File not found");
    return std::nullopt;
  }
  if (result.data) return std::move(result.data);
  // Keep what might still be recovered out of the next autosave's way.
  std::string moveError;
  if (file.MoveAside(&moveError)) {
    Log::Error("Saved File could not be read (" + result.error + "); kept as " + file.badPath().filename().string());
  } else {
    Log::Error("Saved File could not be read (" + result.error + ") nor moved aside (" + moveError + ")");
  }
  return std::nullopt;
}

}  // namespace lido
