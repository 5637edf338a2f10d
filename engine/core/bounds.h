#pragma once

#include "engine/core/vector3.h"

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vector3 min, Vector3 max);

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);

  // Grows the box just enough to hold the point (or the other box).
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
  // Points on the faces count as inside.
  bool Contains(Vector3 point) const;
  // Boxes that only touch intersect.
  bool Intersects(const Bounds& other) const;
  Vector3 ClosestPoint(Vector3 point) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
