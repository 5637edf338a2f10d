#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class NavGraph;
}  // namespace engine

namespace lido {

// The way the autoplay player walks to where it wants to be: a path over the club's
// navigation graph, followed corner by corner. It plans again when the goal moves, when the
// graph is rebuilt (a purchase changes the beach) and when the character strays from the
// path (after a side-step, or a bump); where no path can be found it heads straight on.
class AutoplayRoute {
 public:
  explicit AutoplayRoute(const NavGraph* graph) : graph_(graph) {}

  // The point to steer at from `here` on the way to `goal` (ground positions, y ignored).
  Vector3 Toward(Vector3 here, Vector3 goal);
  // Drops the path so that the next Toward plans a new one.
  void Forget() {
    corners_.clear();
    planned_ = false;
  }

  // The planned corners, the start first; empty when heading straight on.
  const std::vector<Vector3>& corners() const { return corners_; }
  // Paths planned so far.
  int plans() const { return plans_; }

 private:
  bool NeedsPlan(Vector3 here, Vector3 goal) const;
  void Plan(Vector3 here, Vector3 goal);

  const NavGraph* graph_ = nullptr;
  std::vector<Vector3> corners_;
  // The corner being walked to.
  size_t next_ = 0;
  Vector3 plannedGoal_;
  uint32_t plannedVersion_ = 0;
  bool planned_ = false;
  int plans_ = 0;
};

}  // namespace lido
