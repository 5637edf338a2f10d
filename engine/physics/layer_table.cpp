/*
 * Keeps the layer names and two symmetric bit matrices, one for solid contacts and one for trigger
 * reports. Setters check their indexes and log a refusal, while lookups answer quietly with -1, an
 * empty name or false. Row a, bit b holds the answer for the pair (a, b).
 */
#include "engine/physics/layer_table.h"

#include "engine/core/log.h"

namespace engine {

LayerTable::LayerTable() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  ResetMatrices();
}

bool LayerTable::SetName(int layer, const std::string& name) {
  if (!Valid(layer)) {
    Log::Error("layer " + std::to_string(layer) + " is out of range 0..31; '" + name + "' is not named");
    return false;
  }
  if (name.empty()) {
    Log::Error("layer " + std::to_string(layer) + " cannot get an empty name");
    return false;
  }
  names_[static_cast<size_t>(layer)] = name;
  return true;
}

int LayerTable::NameToLayer(const std::string& name) const {
  // Unnamed slots such as 3 hold empty strings, so without this test an empty name would match one
  // of them. If two layers share a name, the lowest index wins.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string none;
  return Valid(layer) ? names_[static_cast<size_t>(layer)] : none;
}

void LayerTable::SetCollision(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) {
    Log::Error("collision matrix: layer pair (" + std::to_string(a) + ", " + std::to_string(b) + ") is out of range");
    return;
  }
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  auto& rowA = collide_[static_cast<size_t>(a)];
  auto& rowB = collide_[static_cast<size_t>(b)];
  // Both rows change together: turning off (1, 4) clears bit 4 in row 1 and bit 1 in row 4.
  rowA = collide ? (rowA | bitB) : (rowA & ~bitB);
  rowB = collide ? (rowB | bitA) : (rowB & ~bitA);
}

bool LayerTable::Collides(int a, int b) const {
  if (!Valid(a) || !Valid(b)) return false;
  return (collide_[static_cast<size_t>(a)] >> b) & 1u;
}

void LayerTable::SetTrigger(int a, int b, bool report) {
  if (!Valid(a) || !Valid(b)) {
    Log::Error("trigger matrix: layer pair (" + std::to_string(a) + ", " + std::to_string(b) + ") is out of range");
    return;
  }
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  auto& rowA = trigger_[static_cast<size_t>(a)];
  auto& rowB = trigger_[static_cast<size_t>(b)];
  // Symmetry lets TriggerRow list a layer's partners from one row.
  rowA = report ? (rowA | bitB) : (rowA & ~bitB);
  rowB = report ? (rowB | bitA) : (rowB & ~bitA);
}

void LayerTable::ResetMatrices() {
  collide_.fill(0xFFFFFFFFu);
  trigger_.fill(0xFFFFFFFFu);
}

}  // namespace engine
