#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

// A breathing pulse of a button's scale: a fixed ratio step per frame between two bounds,
// optionally pausing after a number of pulses.
class BtnPulse : public Behaviour {
 public:
  bool combo = false;  // start from nothing and switch off after the pulses
  float approachSpeed = 0.02f;
  float growthBound = 2.f;
  float shrinkBound = 0.5f;
  float currentRatio = 1.f;
  bool wait = false;
  int waitCounter = 3;
  float waitSeconds = 2.f;
  bool otherScale = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  int counter() const { return counter_; }

 private:
  void ApplyScale();

  int counter_ = 0;
  GameObject* targetObject = nullptr;
  bool grow = true;
  bool shrink = false;
  float epsilon = 0.01f;
  float timer = 0.f;
  Vector3 scaleVector = Vector3::one();
};

}  // namespace lido
