/*
 * Three floats with component-wise arithmetic, used for points, directions and scales alike. The
 * static helpers build on the operators and on the squared length, taking a root only where a true
 * length is needed. Those that divide by a length first deal with one that is zero or nearly so.
 */
#pragma once

#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

// y up, +z forward, +x right: a left-handed frame.
struct Vector3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
  static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
  static constexpr Vector3 down() { return {0.f, -1.f, 0.f}; }
  static constexpr Vector3 forward() { return {0.f, 0.f, 1.f}; }
  static constexpr Vector3 back() { return {0.f, 0.f, -1.f}; }
  static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
  static constexpr Vector3 left() { return {-1.f, 0.f, 0.f}; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    const float m = magnitude();
    // Too short to have a direction: the result is zero, not a unit vector, and callers that need
    // a direction must allow for it.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  // One NaN or infinite component is enough to fail. The navigation code tests this before it
  // turns positions into cells.
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  bool operator==(const Vector3&) const = default;

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    // The order of the operands sets the sign: Cross(right, up) is (0, 0, 1), which is forward,
    // and Cross(up, right) is back.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sq = d.sqrMagnitude();
    // Returning the target itself prevents overshoot and lets callers compare for arrival exactly;
    // sq == 0 also keeps the division below from dividing by zero. From the origin towards (10, 0,
    // 0), a step of 3 gives (3, 0, 0), and a step of -3 moves away to (-3, 0, 0).
    if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    return current + d / std::sqrt(sq) * maxDistanceDelta;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float sq = Dot(onNormal, onNormal);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) is 6 / 4 = 1.5 times it, (3, 0, 0). A normal shorter than 1e-6 gives zero, so
    // ProjectOnPlane then returns v unchanged.
    return sq < 1e-12f ? Vector3{} : onNormal * (Dot(v, onNormal) / sq);
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // Unsigned angle in degrees.
  static float Angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // With a zero vector there is no angle to measure; 0 is returned instead of the NaN of 0 / 0.
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the ratio of parallel vectors just past 1, where acos gives NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
  }
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
