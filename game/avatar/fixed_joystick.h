#pragma once

#include "engine/ui/joystick.h"
#include "game/engine_names.h"

namespace lido {

// A joystick whose ring stays where the layout put it.
class FixedJoystick : public Joystick {};

}  // namespace lido
