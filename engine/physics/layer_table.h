#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// The scene's 32 named layers and the two matrices that say which layer pairs touch (solid
// contacts) and which pairs report trigger contacts. The level file fills the names and the
// matrices; until then every pair collides and triggers, and only the built-in names exist.
class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable();

  // Names a layer; an out-of-range index or an empty name is refused with a log line.
  bool SetName(int layer, const std::string& name);
  // -1 when no layer has that name.
  int NameToLayer(const std::string& name) const;
  // Empty for an unnamed or out-of-range layer.
  const std::string& LayerToName(int layer) const;

  void SetCollision(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  void SetTrigger(int a, int b, bool report);
  bool Triggers(int a, int b) const { return Valid(a) && Valid(b) && ((trigger_[static_cast<size_t>(a)] >> b) & 1u); }
  // The layers that report trigger contacts with this one, as bits; none for an invalid layer.
  uint32_t TriggerRow(int layer) const { return Valid(layer) ? trigger_[static_cast<size_t>(layer)] : 0u; }
  // Every pair collides and triggers again.
  void ResetMatrices();

  static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> collide_{};
  std::array<uint32_t, kCount> trigger_{};
};

}  // namespace engine
