/*
 * Stateless arithmetic on floats; the angle helpers work in degrees and rest on Repeat to take the
 * short way round.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the engine's arithmetic conventions: lerp clamps its factor, move-towards
// never passes its goal.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  // The smallest positive float; Approximately uses a multiple of it as the tolerance floor near
  // zero.
  static constexpr float Epsilon = 1.401298e-45f;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends give 0 instead of a division by zero. Reversed ends work: (10, 0, 4) gives 0.6.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
  // A negative maxDelta moves away from the target: (10, 5, -2) gives 12.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  // Floor makes negatives wrap upwards: (-30, 360) gives 330. The clamp catches rounding past
  // either end; length must be above zero.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
  // Rises to length and falls back: (7, 5) gives 5 - |7 - 5| = 3.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::abs(t - length);
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    // From 10 to 350 this is 340, which becomes -20 below.
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
  }
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta to go the short way, so the result may leave 0 to 360: (350, 20, 15)
    // gives 365.
    return MoveTowards(current, current + delta, maxDelta);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
  }
  static bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.f);
  }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  static float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
};

}  // namespace engine
