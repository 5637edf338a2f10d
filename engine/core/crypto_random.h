#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Cryptographically strong random bytes from the operating system.
class CryptoRandom {
 public:
  static void Fill(uint8_t* bytes, size_t count);
  static uint8_t Byte();
};

}  // namespace engine
