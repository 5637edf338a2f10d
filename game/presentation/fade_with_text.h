#pragma once

#include "engine/core/behaviour.h"

namespace lido {

class Image;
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
