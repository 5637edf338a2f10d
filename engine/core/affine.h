#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

// A placement in space: a linear part (the images of the three axes) and a shift. A chain of
// transforms composes into one, so that many points go through the chain at the cost of one.
struct Affine {
  Vector3 x = Vector3::right();
  Vector3 y = Vector3::up();
  Vector3 z = Vector3::forward();
  Vector3 shift;

  // Scaled, then turned, then moved: how a transform places its children.
  static Affine TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    return {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
            rotation * Vector3::forward() * scale.z, position};
  }

  Vector3 Apply(Vector3 p) const { return shift + x * p.x + y * p.y + z * p.z; }
  Vector3 ApplyLinear(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
  // This placement after `inner`.
  Affine operator*(const Affine& inner) const {
    return {ApplyLinear(inner.x), ApplyLinear(inner.y), ApplyLinear(inner.z), Apply(inner.shift)};
  }
};

}  // namespace engine
