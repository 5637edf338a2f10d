#pragma once

class btCollisionObject;

namespace engine {

// Exact overlap tests between two placed collider shapes. Boxes, spheres and capsules are
// tested directly; anything else goes through Bullet's GJK. Touching counts as overlapping.
class ShapeOverlap {
 public:
  static bool Touching(const btCollisionObject& a, const btCollisionObject& b);
};

}  // namespace engine
