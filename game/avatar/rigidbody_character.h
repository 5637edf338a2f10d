#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "game/engine_names.h"
#include "game/level/layers.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace lido {

class FloatingJoystick;
class Stackmanager;

// The player's character: the joystick's deflection moves it at up to Speed units per second
// and turns it at once to face its way; the animation hears how fast it walks and how many
// towels it carries. Input is read each frame and applied each physics step. Something solid
// that appears where it stands (a lounger bought from the tag under it) does not squeeze it up
// on top: it glides out along the shortest way on the sand first.
class RigidbodyCharacter : public Behaviour {
 public:
  Animator* anim = nullptr;

 private:
  Stackmanager* stackmanager = nullptr;

 public:
  float Speed = 5.f;
  float JumpHeight = 2.f;
  float GroundDistance = 0.2f;
  float DashDistance = 5.f;
  LayerMask Ground;
  // What the character cannot stand inside.
  LayerMask Obstacles = LayerMask(1 << Layers::Obstacle);

 private:
  Rigidbody* _body = nullptr;
  Vector3 _inputs;
  bool _isGrounded = true;
  Transform* _groundChecker = nullptr;
  int32_t speedKey;
  int32_t stackKey;
  // Asked for by StepAside, looked at in the next physics step.
  bool _stepAsideAsked = false;
  bool _steppingAside = false;
  Vector3 _asideFrom;
  Vector3 _asideTo;
  float _asideTime = 0.f;
  float _asideDuration = 0.f;

 public:
  Ref<FloatingJoystick> joystick;

  RigidbodyCharacter();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Stops the body and sets it one unit back, without a physics move.
  void PushBackwards();
  // Something solid may have appeared where the character stands: if it stands inside it, it
  // glides out to the nearest place that is clear, the joystick paused meanwhile.
  void StepAside() { _stepAsideAsked = true; }

  Vector3 inputs() const { return _inputs; }
  bool isGrounded() const { return _isGrounded; }

 private:
  bool Inside(Vector3 position, float radius, float height, float margin) const;
  bool FindWayOut(Vector3& out) const;
  void BeginStepAside();
  void GlideAside();
};

}  // namespace lido
