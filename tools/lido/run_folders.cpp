/*
 * Chooses the folders a run keeps its files in from its options, and gathers the named folders of
 * both kinds of run for checks on output files.
 */
#include "tools/lido/run_folders.h"

#include "engine/platform/data_folder.h"
#include "game/core/product.h"
#include "game/engine_names.h"

namespace lido {

RunFolders RunFolders::For(const Options& options) {
  if (!options.dataDir.empty()) return {options.dataDir, options.dataDir};
  const std::string_view name = options.headless ? Product::kHeadlessName : Product::kName;
  RunFolders folders{DataFolder::UserFolder(name), DataFolder::UserStateFolder(name)};
  // A missing state folder falls back to the data folder, which may be empty itself.
  if (folders.state.empty()) folders.state = folders.data;
  return folders;
}

std::vector<std::filesystem::path> RunFolders::GameFolders() {
  std::vector<std::filesystem::path> folders;
  for (const std::string_view name : {Product::kName, Product::kHeadlessName}) {
    for (const std::filesystem::path& folder : {DataFolder::UserFolder(name), DataFolder::UserStateFolder(name)}) {
      if (!folder.empty()) folders.push_back(folder);
    }
  }
  return folders;
}

}  // namespace lido
