/*
 * Declares static gravity, ray and sphere queries that, by default, consider every layer and
 * include triggers.
 */
#pragma once

#include <limits>
#include <vector>

#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

// The running engine's physics queries, in the words the game uses.
class Physics {
 public:
  // The world cuts longer rays to 100000 units, so even an infinite ray has an end.
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  // The direction need not have unit length; a zero direction or a distance of zero or less
  // returns false.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // A radius that is not positive and finite finds nothing.
  static bool CheckSphere(Vector3 centre, float radius, LayerMask mask = LayerMask::Everything(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Lists each collider once, in creation order; the pointers do not own the colliders.
  static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, LayerMask mask = LayerMask::Everything(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace engine
