/*
 * A pair of floats with component-wise arithmetic, whose helpers for distance, blending and
 * limiting build on its own operators and length methods.
 */
#pragma once

#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.f, 0.f}; }
  static constexpr Vector2 one() { return {1.f, 1.f}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    const float m = magnitude();
    // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing, so
    // callers cannot count on a unit length.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }

  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // An exact compare: 0 equals -0, and a vector holding NaN does not equal itself.
  bool operator==(const Vector2&) const = default;

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Clamped, so that t = 1.5 stops at b instead of running past it.
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    // Compares squares, so a vector within the limit comes back unchanged and without a root. (3,
    // 4) limited to 2: 25 > 4, giving (1.2, 1.6).
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
  }
};

inline Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
