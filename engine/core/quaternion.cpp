/*
 * Builds, blends and converts rotations, with angles in degrees at the interface. A quaternion and
 * its negation are the same rotation, so Angle, Slerp and Lerp drop the sign of the dot product to
 * work along the shorter arc. Slerp hands nearly equal inputs to Lerp, and RotateTowards combines
 * Angle with Slerp. Inputs to these are expected to have unit length.
 */
#include "engine/core/quaternion.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = AngleAxis(xDeg, Vector3::right());
  const Quaternion qy = AngleAxis(yDeg, Vector3::up());
  const Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // The rightmost factor acts first. eulerAngles() inverts exactly this order, so the two must
  // change together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.f) return identity();
  // A quaternion holds half the angle: 90 degrees about y gives y = w = sin 45°, about 0.707.
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along up: any right axis will do.
    r = Vector3::Cross(std::abs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // Recomputed from f and r, so the three axes are perpendicular even when the given up was not
  // perpendicular to forward.
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch derives first a component that is at least about 0.5 in size, which keeps the
  // divisor s well away from zero. Without a turn the trace is 3, s is 4 and w is 1; a half turn
  // about y has trace -1 and takes the m11 branch with y = 1.
  if (trace > 0.f) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // Rounding can push the dot product past 1, where acos would give NaN.
  const float d = std::min(std::abs(Dot(a, b)), 1.f);
  // Differences below roughly 0.16 degrees count as 0, which lets RotateTowards land exactly on
  // its target.
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1 the sine below approaches zero and the division loses precision; for rotations less
  // than about 3.6 degrees apart a straight blend is close enough.
  if (d > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1.f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. Slerp clamps a negative t to 0, so a
  // negative limit does not turn away from the target.
  return Slerp(from, to, std::min(1.f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::Cross(q, v) * 2.f;
  return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  const Quaternion q = normalized();
  const float sinX = 2.f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // Close to x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so z is
  // set to 0 and y carries the combined turn.
  if (std::abs(sinX) >= 0.9999f) {
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0.f;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  // Brings angles into 0 to 360: -30 becomes 330.
  auto wrap = [](float a) { return a < 0.f ? a + 360.f : (a >= 360.f ? a - 360.f : a); };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
