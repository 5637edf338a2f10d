#pragma once

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/level/club_scene.h"

namespace lido {

struct Level;

// The level's club as a player has it once everything is bought: the autoplay player plays the
// tutorial, then every zone and lounger is bought and the club runs on for a while, so guests
// lie on the loungers, towels wait to be washed and money waits to be picked up. Everything
// runs headless, at once, in a data folder of its own: the player's save is never read or
// written. For the viewer and the render benchmark, which want the busiest club a player sees.
class FullClub {
 public:
  explicit FullClub(const Level& level, uint32_t seed = 1);
  FullClub(const FullClub&) = delete;
  FullClub& operator=(const FullClub&) = delete;

  Engine& engine() { return engine_; }
  const ClubScene& club() const { return club_; }

 private:
  void Play(float seconds);
  void BuyEverything();

  ScopedDataFolder folder_;
  Engine engine_;
  ClubScene club_;
};

}  // namespace lido
