#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lido/options.h"

namespace lido {

// Checks, before anything runs, the files a run will write (--summary, --report, --screenshot):
// each goes into a folder that exists, is not a folder itself, is not named twice, and never
// replaces a file the game keeps: nothing is written into a data folder (`dataFolders`: the
// run's and the player's), nor over the level. Returns the problem, or empty when all is well.
std::string CheckOutputFiles(const Options& options, const std::vector<std::filesystem::path>& dataFolders,
                             const std::filesystem::path& levelFile);

}  // namespace lido
