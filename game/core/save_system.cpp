#include "game/core/save_system.h"

#include <algorithm>
#include <ctime>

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

std::string SaveSystem::AgeWords(int64_t seconds) {
  auto count = [](int64_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
  };
  if (seconds < 60) return "less than a minute";
  if (seconds < 3600) return count(seconds / 60, "minute");
  if (seconds < 2 * 86400) return count(seconds / 3600, "hour");
  return count(seconds / 86400, "day");
}

namespace {

// Keeps a damaged generation out of the next autosave's way. False when it could not be moved.
bool KeepAside(const SaveFile& file, int generation, const std::string& why) {
  const std::string name = generation == 0 ? "Saved File" : "Saved File generation " + std::to_string(generation);
  std::string moveError;
  if (const std::optional<std::filesystem::path> kept = file.MoveAside(generation, &moveError)) {
    Log::Error(name + " could not be read (" + why + "); kept as " + kept->filename().string());
    return true;
  }
  Log::Error(name + " could not be read (" + why + ") nor moved aside (" + moveError + "); nothing is saved over it");
  return false;
}

bool Damaged(SaveFile::Status status) {
  return status == SaveFile::Status::Damaged || status == SaveFile::Status::NotPlayerData;
}

}  // namespace

SaveSystem::Loaded SaveSystem::LoadPlayer() {
  const SaveFile file;
  SaveFile::ReadResult result = file.Read();
  Loaded loaded;
  bool anyOlder = false;
  for (int g = 1; g <= SaveFile::kGenerations; ++g) anyOlder = anyOlder || file.WrittenAt(g).has_value();
  switch (result.status) {
    case SaveFile::Status::Loaded: loaded.data = std::move(result.data); return loaded;
    case SaveFile::Status::Missing:
      if (anyOlder) break;
      Log::Error("Saved File not found");
      return loaded;
    case SaveFile::Status::Unreadable:
      Log::Error("Saved File " + file.path().string() + " cannot be opened (" + result.error +
                 "); it is left as it is and nothing is saved over it");
      loaded.unreadable = true;
      return loaded;
    case SaveFile::Status::NotPlayerData:
    case SaveFile::Status::Damaged:
      // Moving it failed, so an autosave would replace it: keep it by not saving at all.
      if (!KeepAside(file, 0, result.error)) {
        loaded.unreadable = true;
        return loaded;
      }
      break;
  }
  const std::string what = result.status == SaveFile::Status::Missing ? "missing" : "damaged";
  if (result.status == SaveFile::Status::Missing) Log::Error("Saved File not found; the older saves beside it are tried");
  for (int g = 1; g <= SaveFile::kGenerations; ++g) {
    const std::optional<int64_t> writtenAt = file.WrittenAt(g);
    SaveFile::ReadResult older = file.Read(g);
    if (older) {
      const int64_t age = writtenAt ? std::max<int64_t>(0, static_cast<int64_t>(std::time(nullptr)) - *writtenAt) : 0;
      Log::Info("Saved File generation " + std::to_string(g) + " of " + std::to_string(SaveFile::kGenerations) +
                 ", written " + AgeWords(age) + " ago, is restored");
      loaded.data = std::move(older.data);
      loaded.generation = g;
      loaded.notice = "The last save was " + what + ".\nRestored backup " + std::to_string(g) + " (" + AgeWords(age) +
                      " old).";
      return loaded;
    }
    if (Damaged(older.status)) {
      KeepAside(file, g, older.error);
    } else if (older.status == SaveFile::Status::Unreadable) {
      Log::Error("Saved File generation " + std::to_string(g) + " cannot be opened (" + older.error + "); skipped");
    }
  }
  if (anyOlder) Log::Info("No older save could be read; a new club starts");
  loaded.notice = "The last save was " + what + " and no backup could be read.\nA new club starts.";
  return loaded;
}

}  // namespace lido
