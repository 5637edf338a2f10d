#pragma once

#include <vector>

#include "app/gamepads.h"
#include "engine/core/object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Engine;
class InputMapper;
class RectTransform;
class Selectable;
}  // namespace engine

namespace lido {

struct ClubScene;

// The club's menus on a gamepad. The settings button (Start or Y) opens and closes the
// settings; while the shop or the settings are open the d-pad moves a focus over their rows,
// the focused one drawn a little larger, and the confirm button (A) taps it; on the main menu
// A taps the tap-to-play surface; B closes the settings. Taps go through the input like a
// finger's, so the buttons sound and behave as they do under a finger.
class GamepadMenu {
 public:
  GamepadMenu(Engine& engine, const ClubScene& club, InputMapper& input);
  ~GamepadMenu();
  GamepadMenu(const GamepadMenu&) = delete;
  GamepadMenu& operator=(const GamepadMenu&) = delete;

  // Once per frame, before the engine's frame. Without a pad in use (none connected, or the
  // player went back to the screen or the mouse) there is nothing to focus: the menus are not
  // looked at, and the focus goes.
  void Apply(const std::vector<Gamepads::Action>& actions, bool padInUse);
  // The row the focus is on, or null.
  Selectable* focus() const { return focus_.get(); }

 private:
  // What the d-pad can focus now, rows before tabs, into choices_.
  void FindChoices();
  void Move(Gamepads::Action direction, const std::vector<Selectable*>& choices);
  void SetFocus(Selectable* next);
  void TapOn(const RectTransform& target);
  void PressSettings();

  Engine& engine_;
  const ClubScene& club_;
  InputMapper& input_;
  Ref<Selectable> focus_;
  Vector3 focusScale_;
  std::vector<Selectable*> choices_;  // kept from frame to frame
};

}  // namespace lido
