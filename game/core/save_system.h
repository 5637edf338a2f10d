#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/language.h"
#include "game/core/player_data.h"

namespace lido {

class Player;
class Settings;
class SeatsManager;

// Writes and reads the save file. Between saves it keeps only the file's name, the last
// record's room (so that the autosave of a warm game allocates nothing) and the worker that
// writes the autosave.
class SaveSystem {
 public:
  // True when the save file now holds the record; a failure is logged.
  // A background save still being written is waited for, and one still waiting is dropped.
  static bool SavePlayer(const Player* player, const Settings* settings, const SeatsManager* seatsManager);
  // The autosave: the record is encoded now, but the disk's work (the write, its flushes, the
  // renames) is done by the save's worker, so that the frame that saves costs no more than
  // another. Returns the save's ticket, or 0 when nothing was handed over (a failure logged).
  static uint64_t SavePlayerInBackground(const Player* player, const Settings* settings,
                                         const SeatsManager* seatsManager);
  struct BackgroundOutcome {
    uint64_t ticket = 0;
    bool ok = false;
  };
  // The last background save finished since the last call (a failure logged), or nothing.
  static std::optional<BackgroundOutcome> BackgroundSaveFinished();
  // Returns once the background save has nothing left to write.
  static void WaitForBackgroundSave();

  struct Loaded {
    // The saved record, when there is one and it could be read.
    std::optional<PlayerData> data;
    // The save exists but could not be opened (its permissions, a disk error): it may still
    // hold the player's progress, so nothing may be written over it in this run.
    bool unreadable = false;
    // The older generation the record comes from (the save itself was damaged or missing), or 0.
    int generation = 0;
    // What the player is told at the start, or empty: which save was restored and how old it is,
    // or that none could be.
    std::string notice;
  };
  // Reads the save. A save that was read and found damaged is kept aside under a name with the
  // time, so that the next autosave does not destroy it, and the newest good generation before
  // it is read instead.
  static Loaded LoadPlayer();
  // "2 minutes", "1 hour", "3 days": how long ago a save of that age was written.
  static std::string AgeWords(int64_t seconds);
  // The same in the interface's language, for what the player reads (the log keeps AgeWords).
  static std::string AgeText(int64_t seconds);
  // The record as the save file keeps it. Without a player record every member is zero and
  // every array absent.
  static PlayerData BuildPlayerData(const Player* player, const Settings* settings, const SeatsManager* seatsManager);
  // The same into a record kept from the last save, whose arrays keep their room.
  static void BuildPlayerData(const Player* player, const Settings* settings, const SeatsManager* seatsManager,
                              PlayerData& data);
};

}  // namespace lido
