/*
 * Turns reports of fingers, pointer and keys into the state of one frame, and answers the static
 * queries from the running engine's copy. Held state lasts until a release, while "down" and "up"
 * marks last until NextFrame. NextFrame therefore belongs after the frame's readers and before the
 * next reports.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void InputState::NextFrame() {
  primaryDown = false;
  primaryUp = false;
  keysDown.clear();
  buttonsDown.clear();
  // An ended touch stays listed until this call, so that readers can see its Ended phase before it
  // goes.
  touches.erase(
      std::remove_if(touches.begin(), touches.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
      touches.end());
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void InputState::PointerDown(Vector2 position, int fingerId) {
  touches.push_back({fingerId, position, {}, TouchPhase::Began});
  // Finger 0 doubles as the mouse and its primary button; other fingers only appear as touches.
  if (fingerId == 0) {
    mousePosition = position;
    primaryHeld = true;
    primaryDown = true;
  }
}

void InputState::PointerMove(Vector2 position, int fingerId) {
  for (Touch& t : touches) {
    if (t.fingerId != fingerId || t.phase == TouchPhase::Ended) continue;
    // Moves add up within a frame: from x 10 to 14 and then to 20 gives a delta of 10.
    t.deltaPosition += position - t.position;
    t.position = position;
    // A touch that began in this frame stays Began even if it moves, or readers would miss the
    // press.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  }
  if (fingerId == 0) mousePosition = position;
}

void InputState::PointerUp(int fingerId) {
  for (Touch& t : touches) {
    if (t.fingerId == fingerId) t.phase = TouchPhase::Ended;
  }
  if (fingerId == 0) {
    primaryHeld = false;
    primaryUp = true;
  }
}

void InputState::PressKey(KeyCode key) {
  // The insert succeeds only for a key not yet held, so a repeated report while it is held doesn't
  // count as a new press.
  if (keysHeld.insert(key).second) keysDown.insert(key);
  if (key == KeyCode::Space) {
    buttonsHeld.insert("Jump");
    buttonsDown.insert("Jump");
  }
}

void InputState::ReleaseKey(KeyCode key) {
  keysHeld.erase(key);
  if (key == KeyCode::Space) buttonsHeld.erase("Jump");
}

namespace {
const InputState& State() { return Engine::Current().input(); }
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

const Touch& Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    // Static, because a reference is returned. A reference to a real touch points into the vector
    // and lasts only until touches are added or removed.
    static const Touch none{};
    Log::Error("GetTouch(" + std::to_string(index) + "): there are " + std::to_string(touches.size()) + " touches");
    return none;
  }
  return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) { return button == 0 && State().primaryHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().primaryDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().primaryUp; }
Vector2 Input::mousePosition() { return State().mousePosition; }
bool Input::GetKey(KeyCode key) { return State().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().keysDown.count(key) > 0; }
bool Input::GetButton(const std::string& name) { return State().buttonsHeld.count(name) > 0; }
bool Input::GetButtonDown(const std::string& name) { return State().buttonsDown.count(name) > 0; }

}  // namespace engine
