#pragma once

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels from the bottom-left corner
  Vector2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Escape,
  Return,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F11,
  F12
};

// What the player last played with: prompts name its buttons.
enum class InputDevice { Pointer, Gamepad };

// What the platform (or a test, or a bot) reports for the current frame.
// Written before Engine::Frame, read by behaviours through Input.
class InputState {
 public:
  std::vector<Touch> touches;
  Vector2 mousePosition;
  bool primaryHeld = false;
  bool primaryDown = false;  // pressed in this frame
  bool primaryUp = false;    // released in this frame
  std::unordered_set<KeyCode> keysHeld;
  std::unordered_set<KeyCode> keysDown;
  std::unordered_set<std::string> buttonsHeld;
  std::unordered_set<std::string> buttonsDown;
  Vector2 screenSize{1080.f, 1920.f};
  // A finger or the mouse, or a gamepad; and the name printed on that pad's confirm button.
  InputDevice lastDevice = InputDevice::Pointer;
  std::string padConfirm = "A";
  // The keys that steer up, down, left and right besides the arrows; the player can rebind them.
  std::array<KeyCode, 4> steerKeys{KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D};

  // Ends the per-frame parts: "down" and "up" flags, key presses, ended touches.
  void NextFrame();

  // One finger: a press, a move and a release that keep touches and the pointer consistent.
  void PointerDown(Vector2 position, int fingerId = 0);
  void PointerMove(Vector2 position, int fingerId = 0);
  void PointerUp(int fingerId = 0);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
};

// Read access for behaviours; the state belongs to the running engine.
class Input {
 public:
  static int touchCount();
  // An index past the touches gives an empty touch and an error line.
  static const Touch& GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
};

}  // namespace engine
