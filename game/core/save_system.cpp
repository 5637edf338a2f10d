#include "game/core/save_system.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/web_storage.h"
#include "game/engine_names.h"
#include "game/club/seats_manager.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/core/player_data.h"
#include "game/core/progress_file.h"
#include "game/core/save_file.h"
#include "game/core/settings.h"

namespace lido {

namespace {

// The save in the current data folder and the record last written to it, made again when the
// folder changes.
struct KeptSave {
  std::optional<SaveFile> file;
  PlayerData data;
  unsigned folderGeneration = 0;
  int beach = 0;
};

// A background save that failed is logged as a save on the spot would be; one that succeeded is
// written out of the browser's memory.
void Report(const std::optional<SaveFile::Outcome>& outcome) {
  if (!outcome) return;
  if (!outcome->ok) {
    Log::Error("Save failed: " + outcome->error);
    return;
  }
  WebStorage::Flush();
}

KeptSave& Kept() {
  static KeptSave kept;
  if (!kept.file || kept.folderGeneration != DataFolder::generation() || kept.beach != ProgressFile::PlayedBeach()) {
    if (kept.file) {
      // The last save into the old folder finishes, and is told, before its file goes.
      kept.file->WaitForBackground();
      Report(kept.file->TakeFinished());
    }
    kept.beach = ProgressFile::PlayedBeach();
    // A later beach played for the first time has no folder yet. The data folder itself is
    // never made again here: one that went away under the game is a save that fails.
    std::error_code ec;
    if (DataFolder::IsSet() && kept.beach > 1)
      std::filesystem::create_directories(ProgressFile::SaveFolder(kept.beach), ec);
    kept.file.emplace();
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
  const bool saved = kept.file->Write(kept.data, &error);
  // A background save that was being written meanwhile, told first as it came first.
  Report(kept.file->TakeFinished());
  if (!saved) {
    Log::Error("Save failed: " + error);
    return false;
  }
  // In a browser the file is only in memory until the page writes it out.
  WebStorage::Flush();
  return true;
}

uint64_t SaveSystem::SavePlayerInBackground(const Player* player, const Settings* settings,
                                            const SeatsManager* seatsManager) {
  if (player && (!settings || !seatsManager)) {
    Log::Error("Save skipped: the player record has no settings or seat registry to save");
    return 0;
  }
  KeptSave& kept = Kept();
  Report(kept.file->TakeFinished());
  BuildPlayerData(player, settings, seatsManager, kept.data);
  return kept.file->WriteInBackground(kept.data);
}

std::optional<SaveSystem::BackgroundOutcome> SaveSystem::BackgroundSaveFinished() {
  std::optional<SaveFile::Outcome> outcome = Kept().file->TakeFinished();
  Report(outcome);
  if (!outcome) return std::nullopt;
  return BackgroundOutcome{.ticket = outcome->ticket, .ok = outcome->ok};
}

void SaveSystem::WaitForBackgroundSave() { Kept().file->WaitForBackground(); }

std::string SaveSystem::AgeWords(int64_t seconds) {
  auto count = [](int64_t n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); };
  if (seconds < 60) return "less than a minute";
  if (seconds < 3600) return count(seconds / 60, "minute");
  if (seconds < 2 * 86400) return count(seconds / 3600, "hour");
  return count(seconds / 86400, "day");
}

std::string SaveSystem::AgeText(int64_t seconds) {
  auto count = [](int64_t n, const std::string& one, const std::string& many) {
    return n == 1 ? one : FillIn(many, {std::to_string(n)});
  };
  if (seconds < 60) return Tr("less than a minute");
  if (seconds < 3600) return count(seconds / 60, Tr("1 minute"), Tr("{0} minutes"));
  if (seconds < 2 * 86400) return count(seconds / 3600, Tr("1 hour"), Tr("{0} hours"));
  return count(seconds / 86400, Tr("1 day"), Tr("{0} days"));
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
      // A beach opened for the first time has no save yet; the first beach's missing save is
      // told as it always was.
      if (ProgressFile::PlayedBeach() > 1) {
        Log::Info("Beach " + std::to_string(ProgressFile::PlayedBeach()) + " starts afresh");
      } else {
        Log::Error("Saved File not found");
      }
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
  const bool missing = result.status == SaveFile::Status::Missing;
  if (result.status == SaveFile::Status::Missing)
    Log::Error("Saved File not found; the older saves beside it are tried");
  for (int g = 1; g <= SaveFile::kGenerations; ++g) {
    const std::optional<int64_t> writtenAt = file.WrittenAt(g);
    SaveFile::ReadResult older = file.Read(g);
    if (older) {
      const int64_t age = writtenAt ? std::max<int64_t>(0, static_cast<int64_t>(std::time(nullptr)) - *writtenAt) : 0;
      Log::Info("Saved File generation " + std::to_string(g) + " of " + std::to_string(SaveFile::kGenerations) +
                ", written " + AgeWords(age) + " ago, is restored");
      loaded.data = std::move(older.data);
      loaded.generation = g;
      loaded.notice = FillIn(missing ? Tr("The last save was missing.\nRestored backup {0} ({1} old).")
                                     : Tr("The last save was damaged.\nRestored backup {0} ({1} old)."),
                             {std::to_string(g), AgeText(age)});
      return loaded;
    }
    if (Damaged(older.status)) {
      KeepAside(file, g, older.error);
    } else if (older.status == SaveFile::Status::Unreadable) {
      Log::Error("Saved File generation " + std::to_string(g) + " cannot be opened (" + older.error + "); skipped");
    }
  }
  if (anyOlder) Log::Info("No older save could be read; a new club starts");
  loaded.notice = missing ? Tr("The last save was missing and no backup could be read.\nA new club starts.")
                          : Tr("The last save was damaged and no backup could be read.\nA new club starts.");
  return loaded;
}

}  // namespace lido
