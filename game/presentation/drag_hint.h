#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace lido {

class Player;

// The first screen's gesture: a finger that slides to and fro over "Drag to move" until the
// player has walked the character a few steps; then it goes for good.
class DragHint : public Behaviour {
 public:
  Transform* character = nullptr;
  // A player past the tutorial's first step knows how to walk.
  Player* player = nullptr;
  RectTransform* finger = nullptr;
  // Metres the character must walk before the hint goes.
  float enoughWalk = 2.f;
  // Canvas units the finger slides either way, and its speed in swings per second.
  float swing = 170.f;
  float swingsPerSecond = 0.6f;

  void Start() override;
  void Update() override;

 private:
  Vector3 start_;
};

}  // namespace lido
