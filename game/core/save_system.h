#pragma once

#include <optional>

namespace lido {

class Player;
class Settings;
class SeatsManager;
struct PlayerData;

// Writes and reads the save file. Holds no state of its own.
class SaveSystem {
 public:
  static void SavePlayer(const Player* player, const Settings* settings, const SeatsManager* seatsManager);
  // The saved record, or nothing when there is no save or it cannot be read. A save that
  // cannot be read is moved aside so that the next autosave does not destroy it.
  static std::optional<PlayerData> LoadPlayer();
  // The record as the save file keeps it. Without a player record every member is zero and
  // every array absent.
  static PlayerData BuildPlayerData(const Player* player, const Settings* settings, const SeatsManager* seatsManager);
};

}  // namespace lido
