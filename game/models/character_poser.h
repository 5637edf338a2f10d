#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/vector3.h"
#include "engine/render/shape_poser.h"
#include "game/engine_names.h"

namespace lido {

// The club's characters' poses (walking, carrying a stack, lying on a lounger), read from the
// animator parameters the avatar, the guests and the helpers write. A character that moves
// also strides by how fast it actually goes, so one that never sets the stride parameter
// still walks; one lying down neither walks nor carries.
class CharacterPoser : public ShapePoser {
 public:
  // The animator parameters that drive the pose and the blend shapes they move. A parameter
  // left unnamed reads as 0; a shape left unnamed is never moved.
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
  // The parameters the club's characters write and CharacterMesh's shapes.
  static Parameters ClubParameters();

  explicit CharacterPoser(const Parameters& parameters = ClubParameters());

  // Speed (m/s) that counts as a full stride when the character moves on its own.
  float fullStrideSpeed = 3.f;
  // Strides per second at full speed.
  float strideRate = 1.8f;

  // The pose of the character `object` this frame; dt is the frame's game time.
  Pose PoseOf(const GameObject& object, const Animator& animator, float dt);

  // ShapePoser: the stride's, the carrying's and the lying's shapes, in that order.
  const std::vector<std::string>& shapeNames() const override { return shapeNames_; }
  float Update(const GameObject& object, const Animator& animator, float dt, std::span<float> weights) override;
  void Prune() override;

 private:
  struct State {
    Ref<const GameObject> object;
    Vector3 lastPosition;
    float phase = 0.f;
    float blendWalk = 0.f;
    bool seen = false;
  };
  std::vector<std::string> shapeNames_;
  int strideKey_;
  int carryKey_;
  int lyingKey_;
  std::unordered_map<const GameObject*, State> states_;
};

}  // namespace lido
