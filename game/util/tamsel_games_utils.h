#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace TamselGames::Utils {

// The defined values of an enumeration, for RandomEnumValue: specialise it next to the enum.
//   template <> struct EnumValues<Fruit> {
//     static constexpr std::array values{Fruit::Apple, Fruit::Pear};
//   };
template <class T>
struct EnumValues;

// The studio's motion helpers: flights, launch velocities, forecasts, pointer movement, a damped
// wave, a random enum value and the little "bump" of an object. One instance lives in the
// scene; the helpers themselves are static.
class TamselGamesUtils : public engine::Behaviour {
 public:
  static engine::Ref<TamselGamesUtils> Instance;
  // Last pointer position; reset to (0, 0) whenever the primary pointer is not held. The scene's
  // instance keeps it, so it ends with the scene.
  engine::Vector2 lastPos;

  // The physics solver's velocity iterations, as the physics world has them. Gravity is the
  // world's own: Physics::gravity().
  static int defaultSolverVelocityIterations;

  void Awake() override;

  // A flight from start to end that rises `height` above the straight line at its middle.
  static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
  // The launch velocity that reaches Target at the elevation angle (degrees) under the world's
  // gravity.
  // The angle must lie strictly between 0 and 90 and the target be reachable at it.
  static engine::Vector3 BallisticVel(engine::Vector3 startPosition, engine::Vector3 Target, float angle);
  static engine::Vector3 BallisticVel(engine::Vector3 Target, float angle);
  static engine::Vector3 FutureRigidbodyPosition(float time, engine::Vector3 velocity, engine::Vector3 startPosition);
  // Points of a dragged, falling body: `amount` batches of `steps` points, each batch a random
  // stretch (40 to 79 sub-steps) after the last. The body matters only for its linear drag.
  std::vector<engine::Vector3> Plot(float linearDrag, engine::Vector3 pos, engine::Vector3 velocity, int steps,
                                    int amount) const;
  // [xMovement, yMovement]: the first touch's movement while the primary pointer is held.
  static std::array<float, 2> GetMouseInput();
  static float DampedSineWave(float t, float decayRate, float swingMultiply, float omega);

  template <class T>
  static T RandomEnumValue() {
    return RandomEnumValue(EnumValues<T>::values);
  }
  template <class T, std::size_t N>
  static T RandomEnumValue(const std::array<T, N>& values) {
    static_assert(std::is_enum_v<T> && N > 0, "an enumeration with at least one value");
    using U = std::make_unsigned_t<std::underlying_type_t<T>>;
    std::array<T, N> sorted = values;
    std::sort(sorted.begin(), sorted.end(), [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
    return sorted[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
  }

  // Grows the target to _maxScale times its scale, shrinks it back and ends at exactly the scale
  // it started from. Start it on one of the caller's behaviours.
  static engine::Routine Bump(float _maxScale, engine::GameObject& target, float scaleSpeed, float delayTimer);
};

}  // namespace TamselGames::Utils
