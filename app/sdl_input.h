#pragma once

#include "engine/core/input.h"
#include "engine/core/vector2.h"
#include "game/engine_names.h"

union SDL_Event;

namespace engine {
class InputMapper;
}  // namespace engine

namespace lido {

class Gamepads;

// Turns SDL's input events into the input mapper's calls and the gamepads' state: the mouse
// (but not the mouse events SDL makes up from fingers), fingers, keys and game controllers.
// Window points become framebuffer pixels from the bottom-left.
class SdlInput {
 public:
  SdlInput(InputMapper& mapper, Gamepads& gamepads) : mapper_(mapper), gamepads_(gamepads) {}

  // The window's size in points and its framebuffer's in pixels (they differ on dense screens).
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // False for events that are not input.
  bool Handle(const SDL_Event& event);
  // The game's key for an SDL key code, or KeyCode::None for keys the game does not know.
  static KeyCode KeyOf(int sdlKey);

  // Window points, top-left origin, to framebuffer pixels from the bottom-left.
  Vector2 ToPixels(float windowX, float windowY) const;

 private:
  InputMapper& mapper_;
  Gamepads& gamepads_;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
};

}  // namespace lido
