#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lido {

class Stackmanager;

// The count of towels in the character's arms, shown beside the pile while it carries any:
// "3/5", and "MAX" once no more fit.
class StackBadge : public Behaviour {
 public:
  Stackmanager* stack = nullptr;
  GameObject* badge = nullptr;
  Text* count = nullptr;
  Color ink;
  Color fullInk;

  void LateUpdate() override;

  // No towel from the table fits any more.
  bool full() const;
};

}  // namespace lido
