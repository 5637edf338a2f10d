#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lido {

// A short line at the top of the screen that confirms a screenshot was written, then goes
// away by itself. The picture is taken before the line shows, so it is never in it.
class ScreenshotNotice : public Behaviour {
 public:
  GameObject* panel = nullptr;
  Text* text = nullptr;
  // Long enough to read three words.
  float seconds = 1.8f;

  // Shows words on the current scene's notice, building the notice the first time.
  static void Say(const std::string& words);

  void Show(const std::string& words);
  void Update() override;

 private:
  float shownFor_ = 0.f;
};

}  // namespace lido
