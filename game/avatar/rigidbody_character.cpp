#include "game/avatar/rigidbody_character.h"

#include <cmath>

#include "engine/core/animator.h"
#include "engine/core/input.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/avatar/floating_joystick.h"
#include "game/avatar/stackmanager.h"

namespace lido {

RigidbodyCharacter::RigidbodyCharacter()
    : speedKey(Animator::StringToHash("walkSpeed")), stackKey(Animator::StringToHash("stackAmount")) {}

void RigidbodyCharacter::Start() {
  stackmanager = GetComponent<Stackmanager>();
  _body = GetComponent<Rigidbody>();
  // The first child marks the feet; without one the character checks from its own origin.
  _groundChecker = transform().childCount() > 0 ? &transform().GetChild(0) : &transform();
}

void RigidbodyCharacter::Update() {
  _isGrounded =
      Physics::CheckSphere(_groundChecker->position(), GroundDistance, Ground, QueryTriggerInteraction::Ignore);
  _inputs =
      Wired(joystick, *this, "joystick") ? Vector3(joystick->Horizontal(), 0.f, joystick->Vertical()) : Vector3::zero();
  if (_inputs != Vector3::zero()) transform().SetForward(_inputs);
  if (Input::GetButtonDown("Jump") && _isGrounded && Wired(_body, *this, "_body")) {
    const float lift = std::sqrt(JumpHeight * -2.f * Physics::gravity().y);
    _body->AddForce(Vector3(0.f, lift, 0.f), ForceMode::VelocityChange);
  }
  if (Wired(anim, *this, "anim")) {
    anim->SetFloat(speedKey, Mathf::Clamp01(_inputs.magnitude()));
    anim->SetInteger(stackKey, Wired(stackmanager, *this, "stackmanager") ? stackmanager->stackAmount() : 0);
  }
}

void RigidbodyCharacter::FixedUpdate() {
  if (!Wired(_body, *this, "_body")) return;
  _body->MovePosition(_body->position() + _inputs * Speed * Time::fixedDeltaTime());
}

void RigidbodyCharacter::PushBackwards() {
  if (!Wired(_body, *this, "_body")) return;
  _body->Sleep();
  _body->SetPosition(_body->position() + Vector3::back());
}

}  // namespace lido
