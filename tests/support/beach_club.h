#pragma once

#include <utility>

#include "game/level/level.h"
#include "game/level/level_loader.h"

namespace lido::test {

// The game's own level, read once for the whole test run.
inline const Level& BeachClub() {
  static const Level level = [] {
    LevelLoader::Result loaded = LevelLoader::Load(LIDO_SOURCE_DIR "/assets/levels/beach_club.json");
    return std::move(*loaded.level);
  }();
  return level;
}

}  // namespace lido::test
