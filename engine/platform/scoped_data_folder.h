#pragma once

#include <filesystem>

#include "engine/platform/temporary_folder.h"

namespace engine {

// For tests and tools: a temporary folder made the data folder (and state folder) while this
// lives; the previous choice comes back afterwards and the folder is removed.
class ScopedDataFolder {
 public:
  ScopedDataFolder();
  ~ScopedDataFolder();
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path File(const std::filesystem::path& name) const { return folder_.File(name); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path previousState_;
  TemporaryFolder folder_;
};

}  // namespace engine
