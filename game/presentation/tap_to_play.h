#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class Text;
}  // namespace engine

namespace lido {

class GameManager;

// The main menu's tap-to-play surface: the game starts only when the touch lands on the
// surface itself, not on a button drawn over it. Its prompt names what the player last played
// with: "Tap to play", or the pad's confirm button ("Press A to play").
class TapToPlay : public Behaviour {
 public:
  Ref<Text> prompt;

  void Start() override;
  void Update() override;
  // The prompt's words for what the player played with last.
  static std::string PromptFor(InputDevice device, const std::string& padConfirm);

 private:
  Ref<GameManager> game;
};

}  // namespace lido
