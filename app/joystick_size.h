#pragma once

#include "engine/core/vector2.h"
#include "game/engine_names.h"

namespace engine {
class Joystick;
}  // namespace engine

namespace lido {

// How big the on-screen joystick is for a thumb: its ring's radius on the glass. The same on a
// small, dense phone as in a desktop window, so a push of a few millimetres steers alike.
constexpr float kJoystickRadiusMillimetres = 10.f;

// Sizes the joystick's ring, and its handle in proportion, to kJoystickRadiusMillimetres on a
// screen of `pixelsPerMillimetre` (its dead zone, a share of the radius, follows), within a
// sixteenth and a quarter of the screen's shorter side so that it stays seen and fits. With
// an unknown density (0) the layout's size stays.
void SizeJoystickForThumb(Joystick& joystick, float pixelsPerMillimetre, Vector2 screenSize);

}  // namespace lido
