#pragma once

#include "engine/core/game_object.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

class FloatingJoystick;

// Tuned values of the character; the level file may override them.
struct PlayerValues {
  float speed = 5.f;
  int maxStack = 5;
  float groundDistance = 0.2f;
  float capsuleRadius = 0.4f;
  float capsuleHeight = 1.8f;
  float triggerRadius = 0.9f;         // the volume that meets loungers, the table and machines
  Vector3 pileRoot{0.f, 0.9f, 0.5f};  // where the bottom towel sits, in front of the chest
  float stepLowerHeight = 0.05f;      // origin of the low step rays, near the feet
  float stepUpperHeight = 0.3f;       // origin of the high step rays, at step height
  float stepRayLength = 0.6f;
};

// The player's character, tagged "Player" on the worker layer: a dynamic capsule that cannot
// tip over, a trigger volume, the towel stack with its pile root and towel looks, the ground
// checker as its first child, the step-ray origins, the animation parameters, and the
// movement steered by the given joystick.
Template PlayerPrefab(FloatingJoystick* joystick, const PlayerValues& values = {});

// Tuned values of the joystick control.
struct JoystickValues {
  Vector2 ringSize{300.f, 300.f};
  Vector2 handleSize{120.f, 120.f};
  float handleRange = 1.f;
  float deadZone = 0.1f;
};

// The floating joystick over the lower two thirds of the canvas it is built under.
FloatingJoystick& BuildFloatingJoystick(GameObject& canvas, const JoystickValues& values = {});

}  // namespace lido
