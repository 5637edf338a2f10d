#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class Text;
}  // namespace engine

namespace lido {

class CleanTowelsTable;

// The towels lying on the table against its places in use, "3/8", shown over the table: the
// empty places say how many towels are out on the beach.
class TableCount : public Behaviour {
 public:
  CleanTowelsTable* table = nullptr;
  Text* count = nullptr;

  void LateUpdate() override;
};

}  // namespace lido
