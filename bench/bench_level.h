#pragma once

#include <filesystem>
#include <system_error>

#include "game/level/level_loader.h"

namespace lido {

// The level file, wherever the benchmark is started from: next to the working directory or
// the binary as the game looks for it, else in the sources the benchmark was built from.
inline std::filesystem::path BenchLevelFile() {
  std::filesystem::path file = LevelLoader::DefaultFile();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return file;
  return std::filesystem::path(LIDO_SOURCE_DIR) / "assets" / "levels" / "beach_club.json";
}

}  // namespace lido
