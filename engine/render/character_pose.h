#pragma once

#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/vector3.h"

namespace lido {

class Animator;
class GameObject;
class Mesh;

// Simple procedural poses for the characters' blend shapes ("walk", "carry", "lie"), read from
// the animation parameters: "walkSpeed" (0..1), "stackAmount" (towels carried) and "chill"
// (lying on a lounger). Guests walk without setting "walkSpeed", so a character that moves also
// walks by how fast it actually goes.
class CharacterPoser {
 public:
  struct Pose {
    float walk = 0.f;   // -1..1, the stride's swing
    float carry = 0.f;  // 0..1
    float lie = 0.f;    // 0..1
    float bob = 0.f;    // metres the body rises in the stride
  };
  // The shape indices of a character mesh, or -1 where it has none.
  struct Shapes {
    int walk = -1;
    int carry = -1;
    int lie = -1;
    bool any() const { return walk >= 0 || carry >= 0 || lie >= 0; }
  };
  static Shapes ShapesOf(const Mesh& mesh);

  // Speed (m/s) that counts as a full stride when the character moves on its own.
  float fullStrideSpeed = 3.f;
  // Strides per second at full speed.
  float strideRate = 1.8f;

  // The pose of the character `object` this frame; dt is the frame's game time.
  Pose Update(const GameObject& object, const Animator& animator, float dt);
  // Forgets characters that are gone, so the table does not grow over a long run.
  void Prune();

 private:
  struct State {
    Ref<const GameObject> object;
    Vector3 lastPosition;
    float phase = 0.f;
    float blendWalk = 0.f;
    bool seen = false;
  };
  std::unordered_map<const GameObject*, State> states_;
};

}  // namespace lido
