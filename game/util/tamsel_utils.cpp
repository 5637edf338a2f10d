#include "game/util/tamsel_utils.h"

#include <cassert>
#include <limits>

#include "engine/core/crypto_random.h"
#include "game/engine_names.h"

namespace TamselGames::Utils {

std::size_t TamselUtils::Draw(std::size_t n) {
  assert(n > 0);
  // The widest value the drawn bytes can hold: 255 for one byte, 65535 for two, ...
  std::size_t bytes = 1;
  uint64_t max = 255;
  while (max < n && bytes < sizeof(uint64_t)) {
    ++bytes;
    max = bytes == sizeof(uint64_t) ? std::numeric_limits<uint64_t>::max() : (max << 8) | 0xff;
  }
  // Values from n * (max / n) up are thrown away so that every index is equally likely.
  const uint64_t limit = n * (max / n);
  uint64_t value = 0;
  do {
    uint8_t buffer[sizeof(uint64_t)] = {};
    engine::CryptoRandom::Fill(buffer, bytes);
    value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value = (value << 8) | buffer[i];
  } while (value >= limit);
  return static_cast<std::size_t>(value % n);
}

}  // namespace TamselGames::Utils
