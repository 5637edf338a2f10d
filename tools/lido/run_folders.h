#pragma once

#include <filesystem>
#include <vector>

#include "tools/lido/options.h"

namespace lido {

// Where a run of lido keeps its files: the save and prefs in the data folder, log.txt and
// analytics.jsonl in the state folder ($XDG_STATE_HOME/lido, as Linux expects logs). --data-dir
// puts both in that one folder; headless runs have folders of their own, never the player's.
// A data folder of an older version keeps the logs it has: nothing is moved.
struct RunFolders {
  std::filesystem::path data;   // empty when neither XDG_DATA_HOME nor HOME is set
  std::filesystem::path state;  // the data folder itself when no state folder can be named

  static RunFolders For(const Options& options);
  // Every folder of the game's, the player's and the headless runs', data and state: files a
  // run writes on request keep out of them.
  static std::vector<std::filesystem::path> GameFolders();
};

}  // namespace lido
