#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {

class Animator;
class GameObject;

// How a game bends its characters' blend shapes from their animators' parameters. The game
// registers one with its RenderArt: it names the blend shapes it moves, and gives their
// weights for each posed object every frame. The renderer finds the named shapes in each mesh
// and poses only meshes that have one of them; the rules of the poses stay with the game.
class ShapePoser {
 public:
  virtual ~ShapePoser() = default;

  // The blend shapes it moves, by name: Update writes their weights in this order.
  virtual const std::vector<std::string>& shapeNames() const = 0;
  // Writes the weight (0..1, or -1..1 for a swing) of each named shape for `object` this
  // frame, read from `animator`; dt is the frame's game time. Returns how far (metres) the
  // drawing rises above the object's place, its shadow staying put.
  virtual float Update(const GameObject& object, const Animator& animator, float dt, std::span<float> weights) = 0;
  // Called now and then: forgets objects that are gone, so a long run does not grow a table.
  virtual void Prune() {}
};

}  // namespace engine
