#include "game/core/installed_data.h"

#include "engine/platform/install_folder.h"
#include "game/engine_names.h"

namespace lido {

std::filesystem::path InstalledData::Folder() {
#ifdef LIDO_INSTALLED_DATA
  // The install rules say where the data lies from the programs' folder.
  return InstallFolder::Find(LIDO_INSTALLED_DATA);
#else
  return {};
#endif
}

}  // namespace lido
