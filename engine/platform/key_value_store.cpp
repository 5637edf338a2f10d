/*
 * Keeps named 32-bit integers in a map and moves them to and from a JSON object on disk.
 * Constructing with a path loads the file once. After that, lookups and edits touch only the map,
 * and Save writes the whole map out.
 */
#include "engine/platform/key_value_store.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {
namespace {

// A settings file holds a handful of integers; anything far larger is not ours.
constexpr size_t kMaxFileSize = 1024 * 1024;

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void KeyValueStore::Load() {
  std::string text;
  std::string error;
  if (!AtomicFile::Read(file_, text, kMaxFileSize, &error)) {
    // The exact text "missing" keeps an absent file out of the log, so this test must match the
    // wording AtomicFile::Read uses.
    if (error != "missing") Log::Error("Settings file " + file_.string() + " not read: " + error);
    return;
  }
  // The false argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("Settings file " + file_.string() + " is damaged; starting with no stored settings");
    return;
  }
  for (const auto& [key, value] : json.items()) {
    const bool fits = value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                      value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    // One bad entry does not spoil the rest: 3.0 parses as floating point and is skipped, while
    // the other keys still load.
    if (!fits) {
      Log::Error("Settings file " + file_.string() + ": \"" + key + "\" is not a whole number; ignored");
      continue;
    }
    values_[key] = value.get<int32_t>();
  }
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) { values_[key] = value; }

void KeyValueStore::DeleteKey(const std::string& key) { values_.erase(key); }

void KeyValueStore::DeleteAll() { values_.clear(); }

bool KeyValueStore::Save() {
  if (file_.empty()) return true;
  // An empty store must write {}; a default json value would be written as null, which Load
  // rejects.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) json[key] = value;
  std::string error;
  if (!AtomicFile::Write(file_, json.dump(2) + "\n", &error)) {
    Log::Error("Settings not saved: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
