#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The game's key-value settings store: integers in prefs.json in the data folder. Changes are
// kept in memory and written by Save (the game saves them on quit and after each change that
// matters). With no data folder chosen the store lives in memory only; when the data folder
// changes, the store is read again from the new folder.
class Prefs {
 public:
  static bool HasKey(const std::string& key);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace engine
