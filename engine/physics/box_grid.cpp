#include "engine/physics/box_grid.h"

namespace lido {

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
  // Count each cell's boxes, then place them: the cells' lists lie one after the other.
  auto eachCell = [&](const Box& b, auto&& fn) {
    const Range r = CellsOf(b.x0, b.z0, b.x1, b.z1);
    for (int x = r.x0; x <= r.x1; ++x) {
      for (int z = r.z0; z <= r.z1; ++z)
        fn(static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(z));
    }
  };
  for (const Box& b : boxes_) {
    if (CellsOf(b.x0, b.z0, b.x1, b.z1).cells() > kWideCells) {
      wide_.push_back(b.id);
      continue;
    }
    eachCell(b, [&](size_t cell) { ++cellStart_[cell + 1]; });
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  ids_.resize(cellStart_.back());
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (const Box& b : boxes_) {
    if (CellsOf(b.x0, b.z0, b.x1, b.z1).cells() > kWideCells) continue;
    eachCell(b, [&](size_t cell) { ids_[fill_[cell]++] = b.id; });
  }
}

}  // namespace lido
