#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class Mesh;
class MeshRenderer;
class Text;
}  // namespace engine

namespace lido {

// A price tag that cannot be bought yet (its label shows "??") lies grey on the sand, so that
// it does not look like one for sale; it turns blue once it shows a price.
class PriceTagLook : public Behaviour {
 public:
  MeshRenderer* plate = nullptr;
  Text* label = nullptr;
  std::shared_ptr<Mesh> forSale;
  std::shared_ptr<Mesh> locked;

  void LateUpdate() override;
};

}  // namespace lido
