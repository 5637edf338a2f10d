/*
 * Does its box arithmetic on corners: tests and growth derive them from centre and half size, and
 * SetMinMax converts them back. It does not sort them, so lo must not exceed hi on any axis, or
 * the extents turn negative.
 */
#include "engine/core/bounds.h"

#include <algorithm>

namespace engine {
namespace {
Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
}  // namespace

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
  extents = (hi - lo) * 0.5f;
  center = lo + extents;
}

// The old box always takes part, so start from a first point, not from a default box.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Min(min(), point), Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.min());
  Encapsulate(other.max());
}

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

// Clamps each axis by itself: x = 7 against 0..5 becomes 5, and a point inside comes back
// unchanged.
Vector3 Bounds::ClosestPoint(Vector3 p) const { return Min(Max(p, min()), max()); }

}  // namespace engine
