#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// A pop of the object's scale every time it is switched on: grow past the resting size, then
// shrink back (or, with `disable`, shrink to nothing and switch off).
class ScaleUpOnEnable : public Behaviour {
 public:
  float m_speed = -1.f;  // when above 0 it replaces scaleSpeed
  float delayTimer = 0.f;
  bool dontUseStartScale = false;
  bool disable = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts the pop again and keeps its handle. With the interface's motion switched off the
  // object keeps its resting size (a pop that ends switched off still goes).
  void Scale();
  // How far the pop swells and where it settles, as ratios of the resting size.
  void SetBounds(float maxScale, float minScale);

  float maxScale() const { return _maxScale; }
  float minScale() const { return _minScale; }

 private:
  Routine ScaleUpDown();

  float _maxScale = 1.7f;
  float _minScale = 1.f;
  float scaleSpeed = 8.f;
  WaitForFixedUpdate waitFrame;
  RoutineHandle coro;
  Vector3 scaleVector = Vector3::one();
};

}  // namespace lido
