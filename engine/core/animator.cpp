#include "engine/core/animator.h"

#include <cstdint>

namespace engine {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a, 32 bits: stable across runs, unlike std::hash.
  uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
