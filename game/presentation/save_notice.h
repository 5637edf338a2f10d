#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lido {

class Player;

// Tells the player, once the loading screen is gone, that an older save was restored in place
// of a damaged one (or that none could be): a strip of words that stays a few seconds and then
// goes away by itself.
class SaveNotice : public Behaviour {
 public:
  Player* player = nullptr;
  GameObject* panel = nullptr;
  Text* text = nullptr;
  // Long enough to read two lines twice.
  float seconds = 8.f;

  void Start() override;
  void Update() override;

 private:
  bool shown_ = false;
  float shownFor_ = 0.f;
};

}  // namespace lido
