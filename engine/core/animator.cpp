#include "engine/core/animator.h"

#include <cstdint>

namespace lido {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a, 32 bits: stable across runs, unlike std::hash.
  uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

float Animator::GetFloat(int id) const {
  const auto it = floats_.find(id);
  return it == floats_.end() ? 0.f : it->second;
}

int Animator::GetInteger(int id) const {
  const auto it = integers_.find(id);
  return it == integers_.end() ? 0 : it->second;
}

bool Animator::GetBool(int id) const {
  const auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

}  // namespace lido
