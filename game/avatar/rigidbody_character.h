#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "game/engine_names.h"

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
// towels it carries. Input is read each frame and applied each physics step.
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

 private:
  Rigidbody* _body = nullptr;
  Vector3 _inputs;
  bool _isGrounded = true;
  Transform* _groundChecker = nullptr;
  int32_t speedKey;
  int32_t stackKey;

 public:
  Ref<FloatingJoystick> joystick;

  RigidbodyCharacter();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Stops the body and sets it one unit back, without a physics move.
  void PushBackwards();

  Vector3 inputs() const { return _inputs; }
  bool isGrounded() const { return _isGrounded; }
};

}  // namespace lido
