#pragma once

#include <cstdint>

#include "tools/lido/options.h"

namespace lido::test {

// A headless run as the tests start one: no window, as fast as the machine goes, no player.
inline Options HeadlessOptions() {
  Options options;
  options.headless = true;
  options.speedMax = true;
  return options;
}

// The same with the autoplay player playing `minutes` of game time.
inline Options BotOptions(double minutes, uint64_t seed = 1) {
  Options options = HeadlessOptions();
  options.bot = true;
  options.minutes = minutes;
  options.seed = seed;
  return options;
}

}  // namespace lido::test
