#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/vector3.h"

namespace lido {

class Animator;
class GameObject;
class Mesh;

// Simple procedural poses for a character's blend shapes (a stride, carrying, lying down), read
// from animation parameters. The game names the parameters and the shapes, since only it knows
// its characters. A character that moves also strides by how fast it actually goes, so one that
// never sets the stride parameter still walks.
class CharacterPoser {
 public:
  // The animator parameters that drive the pose and the blend shapes they move. A parameter
  // the game leaves unnamed reads as 0; a shape it leaves unnamed is never moved.
  struct Parameters {
    std::string strideSpeed;  // float, 0..1 of a full stride
    std::string carryCount;   // integer; carries while above 0
    std::string lying;        // bool
    std::string strideShape;  // weight -1..1, the stride's swing
    std::string carryShape;
    std::string lieShape;
  };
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
  explicit CharacterPoser(const Parameters& parameters = {});
  Shapes ShapesOf(const Mesh& mesh) const;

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
  Parameters parameters_;
  int strideKey_;
  int carryKey_;
  int lyingKey_;
  std::unordered_map<const GameObject*, State> states_;
};

}  // namespace lido
