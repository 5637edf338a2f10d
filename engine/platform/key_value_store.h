#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Integers by name, kept in a small JSON file ({"seatsAmountKey": 12}) that Save replaces
// atomically. With an empty path the store lives in memory only.
class KeyValueStore {
 public:
  KeyValueStore() = default;
  // Reads the file if it exists. A damaged file is logged once and the store starts empty;
  // the damaged file is left in place until the next Save replaces it.
  explicit KeyValueStore(std::filesystem::path file);

  bool HasKey(const std::string& key) const;
  // The stored value, or `defaultValue` when the key is absent (nothing is stored then).
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, int32_t value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file now. True when it is on disk (or when there is no file to write).
  bool Save();

  const std::filesystem::path& file() const { return file_; }
  const std::map<std::string, int32_t>& values() const { return values_; }

 private:
  void Load();

  std::filesystem::path file_;
  std::map<std::string, int32_t> values_;
};

}  // namespace engine
