#pragma once

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "game/level/level.h"
#include "game/level/level_loader.h"

namespace lido::test {

// The game's own level file in the source tree.
inline std::filesystem::path BeachClubFile() { return LIDO_SOURCE_DIR "/assets/levels/beach_club.json"; }

// The game's own level, read once for the whole test run. A level the loader refuses stops
// every test that needs it with the loader's message.
inline const Level& BeachClub() {
  static const Level level = [] {
    LevelLoader::Result loaded = LevelLoader::Load(BeachClubFile());
    if (!loaded) throw std::runtime_error("the game's level does not load: " + loaded.error);
    return std::move(*loaded.level);
  }();
  return level;
}

// The second beach's level, the pier, read once as the first is.
inline const Level& PierClub() {
  static const Level level = [] {
    LevelLoader::Result loaded = LevelLoader::Load(LIDO_SOURCE_DIR "/assets/levels/beach_pier.json");
    if (!loaded) throw std::runtime_error("the pier's level does not load: " + loaded.error);
    return std::move(*loaded.level);
  }();
  return level;
}

}  // namespace lido::test
