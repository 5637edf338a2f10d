/*
 * Forwards static settings calls to one process-wide KeyValueStore, which is picked again when the
 * data folder's generation number has moved on.
 */
#include "engine/platform/prefs.h"

#include "engine/platform/data_folder.h"
#include "engine/platform/key_value_store.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

// The store of the current data folder, read again whenever the folder changes.
KeyValueStore& Store() {
  static KeyValueStore store;
  static unsigned loadedGeneration = ~0u;
  if (loadedGeneration != DataFolder::generation()) {
    // Replacing the store drops changes that were not saved, so call Save before switching
    // folders. The swap waits for the next Prefs call.
    store = DataFolder::IsSet() ? KeyValueStore(DataFolder::File(kFileName)) : KeyValueStore();
    loadedGeneration = DataFolder::generation();
  }
  return store;
}

}  // namespace

bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }

}  // namespace engine
