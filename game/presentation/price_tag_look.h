#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Mesh;
class MeshRenderer;
class Text;
}  // namespace engine

namespace lido {

// A price tag that cannot be bought yet (its label shows "??") lies grey on the sand with a
// padlock on it, so that it does not look like one for sale, whatever colours the player
// sees; it turns blue and loses the lock once it shows a price.
class PriceTagLook : public Behaviour {
 public:
  MeshRenderer* plate = nullptr;
  Text* label = nullptr;
  std::shared_ptr<Mesh> forSale;
  std::shared_ptr<Mesh> locked;
  GameObject* lockMark = nullptr;

  void LateUpdate() override;
};

}  // namespace lido
