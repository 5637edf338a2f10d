#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class Image;
}  // namespace engine

namespace lido {

class RisingText;

// A card behind a floating text that fades out with it.
class FadeWithText : public Behaviour {
 public:
  RisingText* text = nullptr;
  Image* card = nullptr;
  float opacity = 0.95f;

  void LateUpdate() override;
};

}  // namespace lido
