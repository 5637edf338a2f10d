/*
 * Answers each call from the current engine's TimeState, so nothing is cached here. During a fixed
 * step, time(), timeAsDouble() and deltaTime() switch to the fixed clock, while the other getters
 * read the same field in either phase.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
const TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::time() {
  const TimeState& s = State();
  // A float near 100000 seconds moves in steps of about 0.008, so small differences get lost.
  return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() {
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
int Time::frameCount() { return static_cast<int>(State().frameCount); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0.f ? 0.f : scale; }

}  // namespace engine
