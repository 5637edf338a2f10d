#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// Marks a money piece; it has no behaviour of its own.
class Coin : public Behaviour {};

}  // namespace lido
