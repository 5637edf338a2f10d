/*
 * Swaps the process-wide data folder for a temporary one and restores the earlier choice on
 * destruction.
 */
#include "engine/platform/scoped_data_folder.h"

#include "engine/platform/data_folder.h"

namespace engine {

ScopedDataFolder::ScopedDataFolder() : previous_(DataFolder::Path()), previousState_(DataFolder::StatePath()) {
  DataFolder::Set(folder_.path());
}

// This body runs before folder_ is destroyed, so the old choice returns before the temporary
// folder is deleted.
ScopedDataFolder::~ScopedDataFolder() {
  if (previous_.empty()) {
    DataFolder::Clear();
  } else {
    DataFolder::Set(previous_);
    if (previousState_ != previous_) DataFolder::SetState(previousState_);
  }
}

}  // namespace engine
