#pragma once

#include <cstdint>
#include <map>

#include "engine/core/input.h"
#include "engine/core/vector2.h"

namespace lido {

// Writes what the player does on the desktop into the engine's input state: the mouse as the
// first touch (finger 0), real fingers as further touches, keys, Space as "Jump", and, as a
// convenience, the arrow keys and WASD as a finger pushing the floating joystick. Positions are
// framebuffer pixels from the bottom-left. When something else plays the first touch (the
// autoplay player), the mouse and the keyboard's finger stay off it.
class InputMapper {
 public:
  explicit InputMapper(InputState& input) : input_(input) {}

  bool keyboardJoystick = true;
  // Where the keyboard's finger lands, in 0..1 of the screen, and how far it pushes, in
  // screen widths (beyond the ring's radius, so a key is a full deflection).
  Vector2 keyboardAnchor{0.5f, 0.25f};
  float keyboardReach = 0.2f;

  void MouseDown(Vector2 position);
  void MouseMove(Vector2 position);
  void MouseUp();
  void FingerDown(int64_t finger, Vector2 position);
  void FingerMove(int64_t finger, Vector2 position);
  void FingerUp(int64_t finger);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Lifts every finger and key, as when the window loses focus.
  void ReleaseAll();

  // Once per frame before the engine's frame: moves the keyboard's finger.
  void BeforeFrame();
  // After the engine's frame: ends the frame's presses and releases.
  void AfterFrame() { input_.NextFrame(); }

  // The steering the keys ask for: x right, y up (forward), each -1..1.
  Vector2 KeyboardSteering() const;
  bool keyboardFingerDown() const { return keyboardFinger_; }

 private:
  int FingerId(int64_t finger) const;
  bool PrimaryBusy() const { return mouseDown_ || keyboardFinger_ || primaryFinger_ >= 0 || PrimaryTakenElsewhere(); }
  // Another writer of the input (the autoplay player's finger) holds the first touch: the
  // desktop's mouse and keys then leave it alone.
  bool PrimaryTakenElsewhere() const;

  InputState& input_;
  bool mouseDown_ = false;
  bool keyboardFinger_ = false;
  int64_t primaryFinger_ = -1;  // the real finger that plays the first touch
  std::map<int64_t, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace lido
