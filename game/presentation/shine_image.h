#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "game/engine_names.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace lido {

class GameManager;

// A shine stripe sliding across an element, wrapping round when it passes the mirrored start.
class ShineImage : public Behaviour {
 public:
  bool moveUp = false;
  bool stopOnGameOver = false;
  float moveSpeed = 300.f;
  Vector2 startPos{-300.f, 0.f};

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Ref<GameManager> game;
  RectTransform* rect = nullptr;
};

}  // namespace lido
