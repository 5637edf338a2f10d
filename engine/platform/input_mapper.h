#pragma once

#include <cstdint>
#include <map>

#include "engine/core/input.h"
#include "engine/core/vector2.h"

namespace engine {

// Writes what the player does on the desktop into the engine's input state: the mouse as the
// first touch (finger 0), real fingers as further touches, keys, Space as "Jump", and, as a
// convenience, the arrow keys, WASD and a gamepad's stick as a finger pushing the floating
// joystick. Positions are
// framebuffer pixels from the bottom-left. When something else plays the first touch (a
// bot playing the game), the mouse and the keyboard's finger stay off it.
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

  // A gamepad's left stick (x right, y up, within the unit circle) steers as the keyboard's
  // finger pushed stick × joystickRadius pixels from where it lands, so the on-screen
  // joystick's dead zone and speed curve apply to the stick unchanged.
  void SetStick(Vector2 stick) { stick_ = stick; }
  // The on-screen joystick ring's radius in pixels (0: push keyboardReach, a full deflection).
  float joystickRadius = 0.f;
  // A stick this close to its centre lets the finger go: pads rest a little off centre.
  float stickRest = 0.05f;
  // A press at a point this frame and its release the next (a gamepad's confirm on a surface
  // that wants a tap). Waits while a mouse or finger holds the first touch.
  void Tap(Vector2 position);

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
  // Another writer of the input (a bot's finger) holds the first touch: the
  // desktop's mouse and keys then leave it alone.
  bool PrimaryTakenElsewhere() const;

  InputState& input_;
  bool mouseDown_ = false;
  bool keyboardFinger_ = false;
  int64_t primaryFinger_ = -1;  // the real finger that plays the first touch
  std::map<int64_t, int> fingers_;
  int nextFinger_ = 1;
  Vector2 stick_;
  enum class TapState { None, Pending, Down };
  TapState tap_ = TapState::None;
  Vector2 tapAt_;
};

}  // namespace engine
