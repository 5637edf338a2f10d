/*
 * Computes flight arcs, launch velocities, predicted paths, pointer movement and a scale pulse.
 * The flight formulas work from their arguments plus the engine's gravity and time step, and store
 * nothing here. Shared state is the scene's instance, set in Awake and reached by GetMouseInput to
 * clear lastPos, and the iteration count that sets Plot's step size. Bump is a coroutine spread
 * over several frames, so it holds its target through a Ref.
 */
#include "game/util/tamsel_games_utils.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/engine_names.h"

namespace TamselGames::Utils {

using engine::Vector2;
using engine::Vector3;

engine::Ref<TamselGamesUtils> TamselGamesUtils::Instance;
// Plot divides the fixed time step by this, so it must stay above zero.
int TamselGamesUtils::defaultSolverVelocityIterations = 1;

void TamselGamesUtils::Awake() {
  if (Instance && Instance.get() != this) {
    // A second copy removes its own object and returns early, leaving Instance on the first.
    lido::Destroy(gameObject());
    return;
  }
  // The game has one scene, so surviving scene loads asks nothing more.
  Instance = this;
}

Vector3 TamselGamesUtils::Parabola(Vector3 start, Vector3 end, float height, float t) {
  const Vector3 p = Vector3::Lerp(start, end, t);
  const float base = engine::Mathf::Lerp(start.y, end.y, t);
  // Zero at both ends and equal to height at t = 0.5: with height 2, t = 0.25 gives -0.5 + 2 =
  // 1.5.
  const float arc = -4.f * height * t * t + 4.f * height * t;
  return {p.x, base + arc, p.z};
}

Vector3 TamselGamesUtils::BallisticVel(Vector3 startPosition, Vector3 Target, float angle) {
  return BallisticVel(Target - startPosition, angle);
}

Vector3 TamselGamesUtils::BallisticVel(Vector3 Target, float angle) {
  Vector3 dir{Target.x, 0.f, Target.z};
  const float h = Target.y;
  float dist = dir.magnitude();
  const float a = angle * 0.017453292f;
  // Uses the flat distance, before the next line changes dist, so the direction rises at exactly
  // the given angle.
  dir.y = dist * std::tan(a);
  dist += h / std::tan(a);
  const float speed = std::sqrt(dist * engine::Physics::gravity().magnitude() / std::sin(2.f * a));
  return dir.normalized() * speed;
}

Vector3 TamselGamesUtils::FutureRigidbodyPosition(float time, Vector3 velocity, Vector3 startPosition) {
  return startPosition + velocity * time;
}

std::vector<Vector3> TamselGamesUtils::Plot(float linearDrag, Vector3 pos, Vector3 velocity, int steps,
                                            int amount) const {
  if (steps < 0 || amount < 0) {
    engine::Log::Error("Plot needs a positive number of steps and batches");
    return {};
  }
  std::vector<Vector3> result(static_cast<std::size_t>(steps) * static_cast<std::size_t>(amount));
  const float dt = engine::Time::fixedDeltaTime() / static_cast<float>(defaultSolverVelocityIterations);
  // move is a distance per sub-step, not a velocity, hence gravity times dt twice.
  const Vector3 fall = engine::Physics::gravity() * dt * dt;
  const float damp = 1.f - dt * linearDrag;
  Vector3 move = velocity * dt;
  Vector3 p = pos;
  auto subStep = [&] {
    move = (move + fall) * damp;
    p += move;
  };
  // p and move carry over between batches, so the points lie along one continuous path; the
  // skipped sub-steps advance it without being recorded.
  for (int i = 0; i < amount; ++i) {
    // The bound is drawn afresh at every test.
    for (int k = 0; k < engine::Random::Range(40, 80); ++k) subStep();
    for (int j = 0; j < steps; ++j) {
      subStep();
      result[static_cast<std::size_t>(i) * static_cast<std::size_t>(steps) + static_cast<std::size_t>(j)] = p;
    }
  }
  return result;
}

std::array<float, 2> TamselGamesUtils::GetMouseInput() {
  if (!engine::Input::GetMouseButton(0)) {
    if (Instance) Instance->lastPos = Vector2(0.f, 0.f);
    return {0.f, 0.f};
  }
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    // A lifted or cancelled finger is passed over so that the next live touch supplies the
    // movement.
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
    return {touch.deltaPosition.x, touch.deltaPosition.y};
  }
  // A pointer held without any touch (a mouse without touch emulation) has not moved.
  return {0.f, 0.f};
}

// omega is the starting phase and swingMultiply the angular rate: at t = 0 the result is
// cos(omega), whatever the decay.
float TamselGamesUtils::DampedSineWave(float t, float decayRate, float swingMultiply, float omega) {
  return std::exp(-t * decayRate) * std::cos(omega + t * swingMultiply);
}

engine::Routine TamselGamesUtils::Bump(float _maxScale, engine::GameObject& target, float scaleSpeed,
                                       float delayTimer) {
  const engine::Ref<engine::GameObject> object = target;
  const float _minScale = 1.f;
  const Vector3 scaleVector = target.transform().localScale;
  const engine::WaitForEndOfFrame endOfFrame;
  co_await engine::WaitForSeconds{delayTimer};
  if (scaleSpeed <= 0.f) {
    // It would never reach its peak: no bump at all.
    engine::Log::Error("Bump of '" + target.name + "' needs a positive scale speed");
    if (object) object->transform().localScale = scaleVector;
    co_return;
  }
  // Steps are fractions of the starting scale, so proportions hold: a _maxScale of 1.2 at speed 2
  // takes about 0.1 s each way. Only x is compared.
  while (object && object->transform().localScale.x < _maxScale * scaleVector.x) {
    object->transform().localScale += scaleVector * engine::Time::deltaTime() * scaleSpeed;
    co_await endOfFrame;
  }
  while (object && object->transform().localScale.x > _minScale * scaleVector.x) {
    object->transform().localScale -= scaleVector * engine::Time::deltaTime() * scaleSpeed;
    co_await endOfFrame;
  }
  // Frame-sized steps overshoot, so the exact starting scale is put back.
  if (object) object->transform().localScale = scaleVector;
}

}  // namespace TamselGames::Utils
