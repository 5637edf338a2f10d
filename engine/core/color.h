/*
 * Holds a colour as four floats, opaque white by default, with named constants and a blend;
 * channels are not limited to 0..1.
 */
#pragma once

#include "engine/core/mathf.h"

namespace engine {

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }

  static Color Lerp(Color x, Color y, float t) {
    // Without the clamp, t = 1.5 would overshoot y. Alpha blends like the other channels, without
    // weighting them.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Compares exactly, so a blended colour can differ from a constant by rounding.
  bool operator==(const Color&) const = default;
};

}  // namespace engine
