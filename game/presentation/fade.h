#pragma once

#include "engine/core/behaviour.h"

namespace lido {

// Fades an image and its texts in or out. Completed with the interface animations.
class Fade : public Behaviour {};

}  // namespace lido
