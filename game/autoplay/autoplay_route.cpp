#include "game/autoplay/autoplay_route.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_graph.h"
#include "game/engine_names.h"

namespace lido {

namespace {
// Close enough to a corner to turn towards the next one. A little more than the character's
// radius: the corners hug the obstacles and the capsule cannot always stand on them.
constexpr float kCornerReach = 0.5f;
// A goal that moved this far is a new goal.
constexpr float kGoalMoved = 0.5f;
// This far off the leg being walked, the path no longer fits.
constexpr float kStray = 1.5f;

float FlatDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Horizontal distance from p to the segment from a to b.
float FlatDistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float lengthSquared = abx * abx + abz * abz;
  if (lengthSquared <= 1e-8f) return FlatDistance(p, a);
  const float t = std::clamp(((p.x - a.x) * abx + (p.z - a.z) * abz) / lengthSquared, 0.f, 1.f);
  return FlatDistance(p, {a.x + abx * t, p.y, a.z + abz * t});
}
}  // namespace

Vector3 AutoplayRoute::Toward(Vector3 here, Vector3 goal) {
  if (!graph_ || !graph_->ready()) return goal;
  if (NeedsPlan(here, goal)) Plan(here, goal);
  while (next_ < corners_.size() && FlatDistance(here, corners_[next_]) < kCornerReach) ++next_;
  // Past the last corner (the goal, or the nearest point of the ground to it): straight on.
  if (next_ >= corners_.size()) return goal;
  return corners_[next_];
}

bool AutoplayRoute::NeedsPlan(Vector3 here, Vector3 goal) const {
  if (!planned_ || graph_->version() != plannedVersion_) return true;
  if (FlatDistance(goal, plannedGoal_) > kGoalMoved) return true;
  if (corners_.empty() || next_ == 0 || next_ >= corners_.size()) return false;
  return FlatDistanceToSegment(here, corners_[next_ - 1], corners_[next_]) > kStray;
}

void AutoplayRoute::Plan(Vector3 here, Vector3 goal) {
  planned_ = true;
  plannedGoal_ = goal;
  plannedVersion_ = graph_->version();
  plans_ += 1;
  // The first corner is where the walk starts.
  next_ = 1;
  if (!graph_->FindPath(here, goal, corners_)) corners_.clear();
}

}  // namespace lido
