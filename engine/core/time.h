#pragma once

#include <cstdint>

namespace engine {

// The engine's clock. Inside the physics phase time and deltaTime read the fixed clock.
struct TimeState {
  double time = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  float timeScale = 1.f;
  double realtimeSinceStartup = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Read access for behaviours, on the running engine.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float fixedTime();
  static float fixedDeltaTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Full precision for long runs.
  static double timeAsDouble();
};

}  // namespace engine
