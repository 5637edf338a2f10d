/*
 * Turns a character's animator values and its real movement into weights for three blend shapes,
 * walk, carry and lie, and a body bob. Update calls PoseOf, which keeps the last position,
 * smoothed stride and phase per object between frames. Call Update once per object and frame: a
 * second call would see no movement and advance the stride again.
 */
#include "game/models/character_poser.h"

#include <cassert>
#include <cmath>

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "game/engine_names.h"
#include "game/models/procedural_models.h"

namespace lido {

CharacterPoser::Parameters CharacterPoser::ClubParameters() {
  return {.strideSpeed = "walkSpeed",
          .carryCount = "stackAmount",
          .lying = "chill",
          .strideShape = kWalkShape,
          .carryShape = kCarryShape,
          .lieShape = kLieShape};
}

// The order of shapeNames_ is the order in which Update writes the weights; change both together.
CharacterPoser::CharacterPoser(const Parameters& parameters)
    : shapeNames_{parameters.strideShape, parameters.carryShape, parameters.lieShape},
      strideKey_(Animator::StringToHash(parameters.strideSpeed)),
      carryKey_(Animator::StringToHash(parameters.carryCount)),
      lyingKey_(Animator::StringToHash(parameters.lying)) {}

CharacterPoser::Pose CharacterPoser::PoseOf(const GameObject& object, const Animator& animator, float dt) {
  State& s = states_[&object];
  const Vector3 position = object.transform().position();
  // A new object may get the address of a destroyed one; the emptied reference shows that, and the
  // state starts afresh with no false jump in position.
  if (!s.seen || !s.object) {
    s = State{Ref<const GameObject>(&object), position, 0.f, 0.f, true};
  }
  Vector3 moved = position - s.lastPosition;
  moved.y = 0.f;
  s.lastPosition = position;
  const float measured = dt > 0.f ? moved.magnitude() / dt / fullStrideSpeed : 0.f;
  // The larger value wins, so a character moved without its stride parameter set still walks.
  const float target = Mathf::Clamp01(std::max(animator.GetFloat(strideKey_), measured));
  // Smooth the stride so one uneven frame does not make the legs twitch.
  s.blendWalk += (target - s.blendWalk) * Mathf::Clamp01(dt * 10.f);
  s.phase = std::fmod(s.phase + dt * strideRate * (0.6f + 0.4f * s.blendWalk), 1.f);

  Pose pose;
  const bool lying = animator.GetBool(lyingKey_);
  pose.lie = lying ? 1.f : 0.f;
  pose.carry = !lying && animator.GetInteger(carryKey_) > 0 ? 1.f : 0.f;
  if (!lying && s.blendWalk > 0.02f) {
    // Phase 0.25 swings the legs to +1 and 0.75 to -1; the bob peaks at both, twice a cycle.
    const float wave = std::sin(s.phase * Mathf::PI * 2.f);
    pose.walk = wave * s.blendWalk;
    pose.bob = std::abs(wave) * 0.06f * s.blendWalk;
  }
  return pose;
}

float CharacterPoser::Update(const GameObject& object, const Animator& animator, float dt, std::span<float> weights) {
  assert(weights.size() == shapeNames_.size());
  const Pose pose = PoseOf(object, animator, dt);
  weights[0] = pose.walk;
  weights[1] = pose.carry;
  weights[2] = pose.lie;
  return pose.bob;
}

void CharacterPoser::Prune() {
  for (auto it = states_.begin(); it != states_.end();) {
    it = it->second.object ? std::next(it) : states_.erase(it);
  }
}

}  // namespace lido
