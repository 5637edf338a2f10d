#include "engine/physics/box_grid.h"

namespace engine {

void BoxGrid::Clear() {
  boxes_.clear();
  wide_.clear();
  width_ = height_ = 0;
}

void BoxGrid::Add(Vector3 lo, Vector3 hi, uint32_t id) { boxes_.push_back({lo.x, lo.z, hi.x, hi.z, id}); }

void BoxGrid::Build() {
  width_ = height_ = 0;
  if (boxes_.empty()) return;
  float minX = boxes_[0].x0, minZ = boxes_[0].z0, maxX = boxes_[0].x1, maxZ = boxes_[0].z1;
  for (const Box& b : boxes_) {
    minX = std::min(minX, b.x0);
    minZ = std::min(minZ, b.z0);
    maxX = std::max(maxX, b.x1);
    maxZ = std::max(maxZ, b.z1);
  }
  const float spanX = maxX - minX, spanZ = maxZ - minZ;
  if (!std::isfinite(spanX) || !std::isfinite(spanZ)) {
    for (const Box& b : boxes_) wide_.push_back(b.id);
    return;
  }
  // Coarser cells for a spread-out scene rather than a huge grid.
  cell_ = kCell;
  while ((spanX / cell_ + 1.f) * (spanZ / cell_ + 1.f) > static_cast<float>(kMaxCells)) cell_ *= 2.f;
  perCell_ = 1.f / cell_;
  originX_ = minX;
  originZ_ = minZ;
  width_ = static_cast<int>(spanX * perCell_) + 1;
  height_ = static_cast<int>(spanZ * perCell_) + 1;
  cellStart_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + 1, 0);
  // Count each cell's boxes, then place them: the cells' lists lie one after the other. Each
  // box's cells are worked out once, for both passes.
  ranges_.clear();
  for (const Box& b : boxes_) {
    Range r = CellsOf(b.x0, b.z0, b.x1, b.z1);
    if (r.cells() > kWideCells) {
      wide_.push_back(b.id);
      r = Range{};  // no cells of its own
    }
    ranges_.push_back(r);
    for (int x = r.x0; x <= r.x1; ++x) {
      for (int z = r.z0; z <= r.z1; ++z) ++cellStart_[CellIndex(x, z) + 1];
    }
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  ids_.resize(cellStart_.back());
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Range& r = ranges_[i];
    for (int x = r.x0; x <= r.x1; ++x) {
      for (int z = r.z0; z <= r.z1; ++z) ids_[fill_[CellIndex(x, z)]++] = boxes_[i].id;
    }
  }
}

}  // namespace engine
