#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/vector3.h"

namespace engine {

// Boxes sorted into square cells across the ground (x-z), so that the few boxes near another
// one are found without testing them all. Rebuilt every step; it keeps its memory, so a
// rebuild allocates nothing once the scene has settled.
class BoxGrid {
 public:
  // Starts a new set of boxes.
  void Clear();
  // A box by its lowest and highest corners, under a number the caller chooses.
  void Add(Vector3 lo, Vector3 hi, uint32_t id);
  // Sorts the boxes added since Clear into cells.
  void Build();
  // Calls fn(id) for every box whose cells meet lo-hi: all the boxes that touch it, and some
  // that do not. An id may come more than once.
  template <class Fn>
  void ForEachNear(Vector3 lo, Vector3 hi, Fn&& fn) const;

 private:
  struct Box {
    float x0, z0, x1, z1;
    uint32_t id;
  };
  struct Range {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    long cells() const { return static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1); }
  };
  Range CellsOf(float x0, float z0, float x1, float z1) const;
  size_t CellIndex(int x, int z) const {
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(z);
  }

  static constexpr float kCell = 4.f;
  static constexpr long kMaxCells = 1 << 16;
  // A box over more cells than this is visited by every search instead (a whole zone).
  static constexpr long kWideCells = 64;

  std::vector<Box> boxes_;
  std::vector<Range> ranges_;  // each box's cells, while building
  std::vector<uint32_t> wide_;
  std::vector<uint32_t> cellStart_;  // per cell, its first index into ids_; one more at the end
  std::vector<uint32_t> fill_;
  std::vector<uint32_t> ids_;
  float originX_ = 0.f, originZ_ = 0.f, cell_ = kCell, perCell_ = 1.f / kCell;
  int width_ = 0, height_ = 0;
};

inline BoxGrid::Range BoxGrid::CellsOf(float x0, float z0, float x1, float z1) const {
  Range r;
  if (width_ == 0) return r;
  const float fx0 = (x0 - originX_) * perCell_, fx1 = (x1 - originX_) * perCell_;
  const float fz0 = (z0 - originZ_) * perCell_, fz1 = (z1 - originZ_) * perCell_;
  // Beside the grid, or not a number: no cell at all.
  if (!(fx1 >= 0.f && fz1 >= 0.f && fx0 < static_cast<float>(width_) && fz0 < static_cast<float>(height_))) return r;
  // Clamped to the grid, the values are not negative: truncating is flooring.
  r.x0 = static_cast<int>(std::max(fx0, 0.f));
  r.z0 = static_cast<int>(std::max(fz0, 0.f));
  r.x1 = static_cast<int>(std::min(fx1, static_cast<float>(width_ - 1)));
  r.z1 = static_cast<int>(std::min(fz1, static_cast<float>(height_ - 1)));
  return r;
}

template <class Fn>
void BoxGrid::ForEachNear(Vector3 lo, Vector3 hi, Fn&& fn) const {
  for (uint32_t id : wide_) fn(id);
  const Range r = CellsOf(lo.x, lo.z, hi.x, hi.z);
  for (int x = r.x0; x <= r.x1; ++x) {
    for (int z = r.z0; z <= r.z1; ++z) {
      const size_t cell = CellIndex(x, z);
      for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) fn(ids_[i]);
    }
  }
}

}  // namespace engine
