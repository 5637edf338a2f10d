#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace lido {

class GameManager;

// Fills a bar with the tracked object's progress towards the goal tagged "Meta".
class UpdateProgressBar : public Behaviour {
 public:
  Ref<GameObject> playerCharacter;
  Ref<Image> progressFillbar;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void PrepareLevel();
  void UpdateFillAmount();

 private:
  Ref<GameManager> game;
  Ref<GameObject> meta;
  float startDistance = 0.f;
  float m_timer = 0.f;
};

}  // namespace lido
