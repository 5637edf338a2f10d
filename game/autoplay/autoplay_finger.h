#pragma once

#include "engine/core/input.h"
#include "engine/core/vector2.h"
#include "game/engine_names.h"

namespace engine {
class InputState;
class RectTransform;
}  // namespace engine

namespace lido {

// The autoplay player's one finger on the screen. It writes the input state before a frame,
// exactly as the platform would for a real touch: a press, drags, a release, never two
// fingers and never a jump.
class AutoplayFinger {
 public:
  explicit AutoplayFinger(InputState& input) : input_(input) {}
  Vector2 screenSize() const { return input_.screenSize; }

  bool down() const { return down_; }
  Vector2 position() const { return position_; }

  void Press(Vector2 at);
  void MoveTo(Vector2 at);
  void Release();

  // Where an interface element's centre is on the screen.
  static Vector2 ScreenCentre(const RectTransform& element);

 private:
  InputState& input_;
  bool down_ = false;
  Vector2 position_;
};

}  // namespace lido
