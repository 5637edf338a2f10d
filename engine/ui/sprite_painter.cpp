/*
 * Stateless distance arithmetic: a result of either distance function can go into Edge to become
 * coverage.
 */
#include "engine/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::SpriteShape {

// With pixel 0.1, distances of -0.05, 0 and 0.05 give 1, 0.5 and 0.
float Edge(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.f, 1.f); }

float RoundedBoxDistance(float x, float y, float half, float radius) {
  const float qx = std::abs(x) - (half - radius);
  const float qy = std::abs(y) - (half - radius);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  // The root counts outside the inner box, the min term inside it: half 1 and radius 0.2 give -0.8
  // - 0.2 = -1 at the centre.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  // The clamp keeps the nearest point between the ends, which must differ or this divides by zero.
  const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
  const float dx = px - ax - vx * t, dy = py - ay - vy * t;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace engine::SpriteShape
