#pragma once

#include <memory>

#include "engine/core/behaviour.h"

namespace lido {

class Mesh;
class MeshRenderer;
class Text;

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
