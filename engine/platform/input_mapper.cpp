/*
 * Turns mouse, touch, key and gamepad-stick input into calls on one InputState, where the mouse,
 * the first real finger, the keyboard's finger and a tap compete for touch 0. Device events act as
 * they arrive, while the stick, the held steering keys and a pending tap wait as state until
 * BeforeFrame makes a press, move or lift of them. A mouse press or a new finger ends the
 * keyboard's finger, and BeforeFrame leaves touch 0 alone while either is down.
 */
#include "engine/platform/input_mapper.h"

#include <algorithm>

namespace engine {

bool InputMapper::PrimaryTakenElsewhere() const {
  // A touch 0 that this mapper put down for the mouse, a finger or the keys is its own, so it must
  // not count as foreign.
  if (mouseDown_ || keyboardFinger_ || primaryFinger_ >= 0) return false;
  return std::any_of(input_.touches.begin(), input_.touches.end(), [](const Touch& t) {
    return t.fingerId == 0 && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
}

void InputMapper::MouseDown(Vector2 position) {
  input_.lastDevice = InputDevice::Pointer;
  if (keyboardFinger_) {
    input_.PointerUp(0);
    keyboardFinger_ = false;
  }
  if (mouseDown_ || primaryFinger_ >= 0 || PrimaryTakenElsewhere()) return;
  mouseDown_ = true;
  input_.PointerDown(position, 0);
}

void InputMapper::MouseMove(Vector2 position) {
  if (mouseDown_) {
    input_.PointerMove(position, 0);
  } else if (!keyboardFinger_ && primaryFinger_ < 0 && !PrimaryTakenElsewhere()) {
    input_.mousePosition = position;
  }
}

void InputMapper::MouseUp() {
  if (!mouseDown_) return;
  mouseDown_ = false;
  input_.PointerUp(0);
}

int InputMapper::FingerId(int64_t finger) const {
  if (finger == primaryFinger_) return 0;
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? -1 : it->second;
}

void InputMapper::FingerDown(int64_t finger, Vector2 position) {
  input_.lastDevice = InputDevice::Pointer;
  if (FingerId(finger) >= 0) return;
  if (keyboardFinger_) {
    input_.PointerUp(0);
    keyboardFinger_ = false;
  }
  if (!PrimaryBusy()) {
    primaryFinger_ = finger;
    input_.PointerDown(position, 0);
    return;
  }
  // Extra ids start at 1 and are not reused. A finger keeps its id until it lifts, even if touch 0
  // comes free meanwhile.
  const int id = nextFinger_++;
  fingers_[finger] = id;
  input_.PointerDown(position, id);
}

void InputMapper::FingerMove(int64_t finger, Vector2 position) {
  const int id = FingerId(finger);
  if (id >= 0) input_.PointerMove(position, id);
}

void InputMapper::FingerUp(int64_t finger) {
  const int id = FingerId(finger);
  if (id < 0) return;
  input_.PointerUp(id);
  if (finger == primaryFinger_) {
    primaryFinger_ = -1;
  } else {
    fingers_.erase(finger);
  }
}

void InputMapper::KeyDown(KeyCode key) { input_.PressKey(key); }
void InputMapper::KeyUp(KeyCode key) { input_.ReleaseKey(key); }

void InputMapper::ReleaseAll() {
  MouseUp();
  if (keyboardFinger_) {
    input_.PointerUp(0);
    keyboardFinger_ = false;
  }
  if (primaryFinger_ >= 0) FingerUp(primaryFinger_);
  while (!fingers_.empty()) FingerUp(fingers_.begin()->first);
  // Iterates over a copy, so the loop stays valid if ReleaseKey takes the key out of keysHeld.
  const auto held = input_.keysHeld;
  for (KeyCode k : held) input_.ReleaseKey(k);
}

Vector2 InputMapper::KeyboardSteering() const {
  auto held = [&](KeyCode a, KeyCode b) { return input_.keysHeld.count(a) || input_.keysHeld.count(b); };
  const std::array<KeyCode, 4>& keys = input_.steerKeys;  // up, down, left, right
  Vector2 v;
  if (held(KeyCode::RightArrow, keys[3])) v.x += 1.f;
  if (held(KeyCode::LeftArrow, keys[2])) v.x -= 1.f;
  if (held(KeyCode::UpArrow, keys[0])) v.y += 1.f;
  if (held(KeyCode::DownArrow, keys[1])) v.y -= 1.f;
  return v;
}

void InputMapper::Tap(Vector2 position) {
  tap_ = TapState::Pending;
  tapAt_ = position;
}

void InputMapper::BeforeFrame() {
  // Comes before every other check, so a tap that landed last frame is lifted even if the keyboard
  // joystick has been switched off since.
  if (tap_ == TapState::Down) {
    input_.PointerUp(0);
    tap_ = TapState::None;
    return;
  }
  if (!keyboardJoystick || mouseDown_ || primaryFinger_ >= 0 || PrimaryTakenElsewhere()) return;
  if (tap_ == TapState::Pending) {
    if (keyboardFinger_) {
      input_.PointerUp(0);
      keyboardFinger_ = false;
      return;  // the steering finger lifts this frame, the tap lands the next
    }
    input_.PointerDown(tapAt_, 0);
    tap_ = TapState::Down;
    return;
  }
  const Vector2 size = input_.screenSize;
  const Vector2 anchor{keyboardAnchor.x * size.x, keyboardAnchor.y * size.y};
  Vector2 push;
  // The stick wins over the keys. With a joystickRadius of 80, a stick at (0.5, 0) pushes 40
  // pixels right.
  if (stick_.magnitude() > stickRest) {
    push = stick_ * (joystickRadius > 0.f ? joystickRadius : keyboardReach * size.x);
  } else {
    const Vector2 steer = KeyboardSteering();
    // Normalizing gives a diagonal the same reach as a single key. Opposite keys cancel to zero,
    // which lifts the finger below.
    if (steer.sqrMagnitude() > 0.f) push = steer.normalized() * (keyboardReach * size.x);
  }
  if (push.sqrMagnitude() == 0.f) {
    if (keyboardFinger_) {
      input_.PointerUp(0);
      keyboardFinger_ = false;
    }
    return;
  }
  if (!keyboardFinger_) {
    // The finger lands this frame and pushes from the next, as a real press would.
    input_.PointerDown(anchor, 0);
    keyboardFinger_ = true;
    return;
  }
  input_.PointerMove(anchor + push, 0);
}

}  // namespace engine
