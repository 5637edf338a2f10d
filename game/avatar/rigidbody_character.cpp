#include "game/avatar/rigidbody_character.h"

#include <cmath>

#include "engine/core/animator.h"
#include "engine/core/input.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/wiring.h"
#include "engine/physics/capsule_collider.h"
#include "game/engine_names.h"
#include "game/avatar/floating_joystick.h"
#include "game/avatar/stackmanager.h"

namespace lido {

namespace {
// The search for a way out: rings of directions, a little farther out each time.
constexpr int kAsideDirections = 16;
constexpr float kAsideRingStep = 0.05f;
constexpr float kAsideFarthest = 3.f;
// Clear of the thing by a little more than a touch, so the character does not rub along it.
constexpr float kAsideClearance = 0.03f;
// Standing inside by less than this is a touch, not something to step out of.
constexpr float kTouchDepth = 0.02f;
// Gliding out eases in and out at about this mean speed, and never takes longer than this.
constexpr float kAsideSpeed = 4.f;
constexpr float kAsideShortest = 0.1f;
constexpr float kAsideLongest = 0.35f;
// The capsule is tested as spheres stacked along its axis, close enough to leave no gap.
constexpr int kCapsuleSpheres = 5;
}  // namespace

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
  // Without a joystick the input becomes zero, so the character stops instead of walking on with
  // its last reading.
  _inputs =
      Wired(joystick, *this, "joystick") ? Vector3(joystick->Horizontal(), 0.f, joystick->Vertical()) : Vector3::zero();
  // A zero vector has no direction, so at rest the last facing is kept.
  if (_inputs != Vector3::zero()) transform().SetForward(_inputs);
  if (Input::GetButtonDown("Jump") && _isGrounded && Wired(_body, *this, "_body")) {
    // Take-off speed for a given height, sqrt(2gh): with height 2 and gravity y of -9.81 it is
    // about 6.26.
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
  if (_stepAsideAsked) BeginStepAside();
  if (_steppingAside) {
    GlideAside();
    return;
  }
  _body->MovePosition(_body->position() + _inputs * Speed * Time::fixedDeltaTime());
}

// Whether the capsule standing at position overlaps an obstacle by more than margin (negative:
// whether it comes within -margin of one).
bool RigidbodyCharacter::Inside(Vector3 position, float radius, float height, float margin) const {
  const float r = radius - margin;
  const float lowest = radius, highest = std::max(radius, height - radius);
  for (int i = 0; i < kCapsuleSpheres; ++i) {
    const float y = Mathf::Lerp(lowest, highest, static_cast<float>(i) / (kCapsuleSpheres - 1));
    if (Physics::CheckSphere(position + Vector3(0.f, y, 0.f), r, Obstacles, QueryTriggerInteraction::Ignore)) {
      return true;
    }
  }
  return false;
}

// The nearest clear place on the sand around the character, as the crow flies; false when it
// is not inside anything or nothing is clear within reach.
bool RigidbodyCharacter::FindWayOut(Vector3& out) const {
  const auto* capsule = GetComponent<CapsuleCollider>();
  const float radius = capsule ? capsule->radius : 0.4f;
  const float height = capsule ? capsule->height : 1.8f;
  const Vector3 at = _body->position();
  if (!Inside(at, radius, height, kTouchDepth)) return false;
  for (float d = kAsideRingStep; d <= kAsideFarthest; d += kAsideRingStep) {
    for (int k = 0; k < kAsideDirections; ++k) {
      const float a = static_cast<float>(k) * (2.f * Mathf::PI / kAsideDirections);
      const Vector3 candidate = at + Vector3(std::cos(a), 0.f, std::sin(a)) * d;
      if (!Inside(candidate, radius, height, -kAsideClearance)) {
        out = candidate;
        return true;
      }
    }
  }
  return false;
}

// The body turns kinematic for the glide: the physics would otherwise push it out at once, and
// up on top of the thing rather than aside.
void RigidbodyCharacter::BeginStepAside() {
  _stepAsideAsked = false;
  Vector3 to;
  if (_steppingAside || !FindWayOut(to)) return;
  _asideFrom = _body->position();
  _asideTo = to;
  _asideTime = 0.f;
  _asideDuration = Mathf::Clamp(Vector3::Distance(_asideFrom, to) / kAsideSpeed, kAsideShortest, kAsideLongest);
  _steppingAside = true;
  _body->isKinematic = true;
}

void RigidbodyCharacter::GlideAside() {
  _asideTime += Time::fixedDeltaTime();
  const float t = Mathf::Clamp01(_asideTime / _asideDuration);
  _body->SetPosition(Vector3::Lerp(_asideFrom, _asideTo, Mathf::SmoothStep(0.f, 1.f, t)));
  if (t < 1.f) return;
  _steppingAside = false;
  _body->isKinematic = false;
  _body->SetVelocity(Vector3::zero());
}

void RigidbodyCharacter::PushBackwards() {
  if (!Wired(_body, *this, "_body")) return;
  _body->Sleep();
  _body->SetPosition(_body->position() + Vector3::back());
}

}  // namespace lido
