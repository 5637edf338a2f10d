#include "game/core/save_system.h"

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/web_storage.h"
#include "game/club/seats_manager.h"
#include "game/core/player.h"
#include "game/core/player_data.h"
#include "game/core/save_file.h"
#include "game/core/settings.h"

namespace lido {

namespace {

// The save in the current data folder and the record last written to it, made again when the
// folder changes.
struct KeptSave {
  SaveFile file;
  PlayerData data;
  unsigned folderGeneration = 0;
};

KeptSave& Kept() {
  static KeptSave kept{.folderGeneration = DataFolder::generation()};
  if (kept.folderGeneration != DataFolder::generation()) {
    kept.file = SaveFile();
    kept.folderGeneration = DataFolder::generation();
  }
  return kept;
}

}  // namespace

PlayerData SaveSystem::BuildPlayerData(const Player* player, const Settings* settings,
                                       const SeatsManager* seatsManager) {
  PlayerData data;
  BuildPlayerData(player, settings, seatsManager, data);
  return data;
}

void SaveSystem::BuildPlayerData(const Player* player, const Settings* settings, const SeatsManager* seatsManager,
                                 PlayerData& data) {
  if (!player) {
    data = PlayerData{};
    return;
  }
  // failCounter, highscore, level and maximumStackOfhelper are never saved: they stay 0.
  data.failCounter = data.highscore = data.level = data.maximumStackOfhelper = 0;
  data.tutorialPlayed = player->tutorialPlayed;
  data.tutorialStep = player->tutorialStep;
  if (seatsManager) {
    data.unlockedSeatZones = seatsManager->unlockedSeatZones();
    // Copy-assigned, the kept arrays keep their room.
    data.unlockedSeats = seatsManager->unlockedSeats;
    data.seatsState = seatsManager->seatsStates;
    if (!data.priceForZone) data.priceForZone.emplace();
    seatsManager->priceForZones(*data.priceForZone);
  } else {
    data.unlockedSeatZones = 0;
    data.unlockedSeats.reset();
    data.seatsState.reset();
    data.priceForZone.reset();
  }
  data.tableCapacity = settings ? settings->tableCapacity : 0;
  data.cleaningTime = settings ? settings->cleaningTime : 0.f;
  data.helperCleaningTime = settings ? settings->helperCleaningTime : 0.f;
  data.helperAmount = settings ? settings->helperAmount : 0;
  data.helperMaxStack = settings ? settings->helperMaxStack : 0;
  data.washingTime = settings ? settings->washingTime : 0.f;
  data.washingCapacity = settings ? settings->washingCapacity : 0;
  data.money = player->money;
}

bool SaveSystem::SavePlayer(const Player* player, const Settings* settings, const SeatsManager* seatsManager) {
  // A record without the club's values would overwrite a good save with zeros.
  if (player && (!settings || !seatsManager)) {
    Log::Error("Save skipped: the player record has no settings or seat registry to save");
    return false;
  }
  KeptSave& kept = Kept();
  BuildPlayerData(player, settings, seatsManager, kept.data);
  std::string error;
  if (!kept.file.Write(kept.data, &error)) {
    Log::Error("Save failed: " + error);
    return false;
  }
  // In a browser the file is only in memory until the page writes it out.
  WebStorage::Flush();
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
