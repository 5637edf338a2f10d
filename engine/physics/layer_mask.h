#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// A set of layers: bit n stands for layer n. A mask matches a collider when the bit of its
// object's layer is set. Names are looked up in the running engine's layer table.
struct LayerMask {
  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t bits) : value(bits) {}
  constexpr operator int32_t() const { return value; }

  static constexpr LayerMask Everything() { return LayerMask(-1); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(value) >> layer) & 1u);
  }

  // -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing (with a log line each).
  static LayerMask GetMask(std::initializer_list<std::string> names);
  template <class... Names>
  static LayerMask GetMask(const Names&... names) {
    return GetMask({std::string(names)...});
  }
};

}  // namespace engine
