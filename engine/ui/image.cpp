/*
 * Decides which part of a picture is drawn under a partial fill. Straight fills compare one
 * coordinate with the amount; radial ones measure how far a point is turned from the starting
 * direction and compare that angle with the filled share of the sweep.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

namespace {

struct Sweep {
  Vector2 centre;
  Vector2 clockwiseStart;  // the direction a clockwise fill starts from
  float degrees;
};

Vector2 TurnCounterClockwise(Vector2 v, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  return {std::cos(r) * v.x - std::sin(r) * v.y, std::sin(r) * v.x + std::cos(r) * v.y};
}

// Gives the pivot of a radial fill, its clockwise start and its full angle. For Radial90 at origin
// 0 the pivot is (0, 0) and the inward diagonal turned by 45 degrees points up, so a clockwise
// fill runs from the left edge to the bottom one. Masking with 3 keeps the index inside the tables
// for whatever origin is set.
Sweep RadialSweep(Image::FillMethod method, int origin) {
  switch (method) {
    case Image::FillMethod::Radial90: {
      static const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
      const Vector2 corner = corners[origin & 3];
      const Vector2 inward = (Vector2{0.5f, 0.5f} - corner).normalized();
      return {corner, TurnCounterClockwise(inward, 45.f), 90.f};
    }
    case Image::FillMethod::Radial180: {
      static const Vector2 edges[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
      const Vector2 edge = edges[origin & 3];
      const Vector2 inward = (Vector2{0.5f, 0.5f} - edge).normalized();
      return {edge, TurnCounterClockwise(inward, 90.f), 180.f};
    }
    default: {
      static const Vector2 starts[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
      return {{0.5f, 0.5f}, starts[origin & 3], 360.f};
    }
  }
}

}  // namespace

// NaN and both infinities count as an empty fill; clamping alone is left to finite values.
float Image::clampedFillAmount() const { return std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.f; }

bool Image::IsFilledAt(Vector2 p) const {
  if (type != Type::Filled) return true;
  const float amount = clampedFillAmount();
  if (amount >= 1.f) return true;
  if (amount <= 0.f) return false;
  switch (fillMethod) {
    case FillMethod::Horizontal: return fillOrigin == Right ? p.x >= 1.f - amount : p.x <= amount;
    case FillMethod::Vertical: return fillOrigin == Top ? p.y >= 1.f - amount : p.y <= amount;
    default: break;
  }
  Sweep sweep = RadialSweep(fillMethod, fillOrigin);
  const Vector2 v = p - sweep.centre;
  // The pivot itself has no direction to measure, so it counts as drawn for any amount above zero.
  if (v.sqrMagnitude() < 1e-12f) return true;
  // A counter-clockwise fill starts from the other side of the sweep.
  const Vector2 start =
      fillClockwise ? sweep.clockwiseStart : TurnCounterClockwise(sweep.clockwiseStart, -sweep.degrees);
  const float cross = start.x * v.y - start.y * v.x;
  const float dot = Vector2::Dot(start, v);
  float turned = std::atan2(cross, dot) * Mathf::Rad2Deg;  // counter-clockwise, -180..180
  if (fillClockwise) turned = -turned;
  // Brings the angle into 0..360. In a clockwise Radial360 from the bottom, (0, 0.5) is at 90
  // degrees and (1, 0.5) goes from -90 to 270, so they need amounts of about 0.25 and 0.75.
  if (turned < 0.f) turned += 360.f;
  return turned <= amount * sweep.degrees + 1e-3f;
}

}  // namespace engine
