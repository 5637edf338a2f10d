#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lido/options.h"
#include "game/engine_names.h"

namespace engine {
class InputScript;
}  // namespace engine

namespace lido {

// Checks, before anything runs, the files a run will write (--summary, --report, --screenshot,
// --record-input), and again just before they are written. Each goes into a folder that exists
// and that this user may write in, outside the data folders (`dataFolders`: the run's and the
// player's, which hold the save, the settings and the log), and is not named twice. It is a new
// file, or a regular file that lido wrote before for the same option (known by its content:
// lido's summary, lido's report, a PNG, an input script), never the level, the input script,
// a program, a link, a device or a pipe. Returns the problem, or empty when all is well.
std::string CheckOutputFiles(const Options& options, const std::vector<std::filesystem::path>& dataFolders,
                             const std::filesystem::path& levelFile);

// Checks the screenshots a script takes in the window (`folder`: the script's): each is a new
// file in a folder this user may write in. Returns the problem, or empty when all is well.
std::string CheckScriptShots(const InputScript& script, const std::filesystem::path& folder);

}  // namespace lido
